/*
 * Tests the markdown view against the fake server. They cover fetching once and then reading from
 * the cache, keying by the whole address, ignoring links inside the document, and the view shown
 * for 404, unparsable, empty, non-web and unreachable addresses. They also cover the back arrow's
 * target.
 */
#include "core/controls/markdown_text.h"
#include "online/agreement/tests/agreement_test_world.h"
#include "online/notices/notice_storage.h"
#include "testing/qt/screenshots.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace qv {
namespace {

class MarkdownViewPageTest : public testing::AgreementTestWorld {
protected:
    // Opens the view through the named route. It adds `rtn` only when given, drains events, and
    // returns null if the current page is not a markdown view.
    MarkdownViewPage* open(const QString& url, const QString& rtn = {})
    {
        QMap<QString, QString> query{{QStringLiteral("url"), url}};
        if (!rtn.isEmpty())
            query.insert(QStringLiteral("rtn"), rtn);
        router().goNamed(QStringLiteral("mdview"), query);
        testing::drainEvents();
        return qobject_cast<MarkdownViewPage*>(router().currentPage());
    }
    QWidget* shown(MarkdownViewPage* page) { return page->findChild<QStackedWidget*>()->currentWidget(); }
    // The waiting pane has no object name, so any named pane means the load has ended.
    bool settled(MarkdownViewPage* page) { return shown(page)->objectName() != QString(); }
    QString documentText(MarkdownViewPage* page)
    {
        return page->findChild<MarkdownText*>(QStringLiteral("markdownViewDocument"))->toPlainText();
    }
    QString errorText(MarkdownViewPage* page)
    {
        return page->findChild<QLabel*>(QStringLiteral("markdownViewError"))->text();
    }
};

TEST_F(MarkdownViewPageTest, ADocumentIsFetchedOnceAndThenServedFromTheCache)
{
    MarkdownViewPage* page = open(documentUrl("/docs/guide.md"));
    ASSERT_NE(page, nullptr);
    // With no `rtn` given, the page reports "home" as its return route.
    EXPECT_EQ(page->rtn(), QStringLiteral("home"));
    ASSERT_TRUE(testing::waitUntil([&] { return settled(page); }));
    EXPECT_TRUE(documentText(page).startsWith(QStringLiteral("Guide")));
    testing::saveScreens(*root, QStringLiteral("markdown-view"));

    page = open(documentUrl("/docs/guide.md"));
    // No wait is needed: the cached text is shown during the page's construction.
    EXPECT_TRUE(settled(page)) << "a cached document shows at once";
    EXPECT_EQ(documentRequests, 1);
    EXPECT_TRUE(cache.contains(documentCacheKey(documentUrl("/docs/guide.md"))));

    // The fragment changes the MD5 key, so this opening makes a second request.
    page = open(documentUrl("/docs/guide.md#top"));
    ASSERT_TRUE(testing::waitUntil([&] { return settled(page); }));
    EXPECT_EQ(documentRequests, 2) << "another anchor is another key";
}

TEST_F(MarkdownViewPageTest, LinksInTheDocumentAreNotFollowed)
{
    MarkdownViewPage* page = open(documentUrl("/docs/guide.md"));
    ASSERT_TRUE(testing::waitUntil([&] { return settled(page); }));
    const QString before = router().currentLocation();
    Q_EMIT page->findChild<MarkdownText*>(QStringLiteral("markdownViewDocument"))
        ->linkActivated(QStringLiteral("https://example.test/more"));
    testing::drainEvents();
    EXPECT_EQ(router().currentLocation(), before);
    EXPECT_TRUE(launcher.launched.isEmpty());
}

TEST_F(MarkdownViewPageTest, FailuresAndOtherStatuses)
{
    int port = 0;
    {
        testing::FakeServer closed;
        port = closed.port();
    }
    struct Case {
        QString url;
        bool failed;
        const char* error;  // the start of the error shown
    };
    // These cases cover a 404, which gives a blank document, and an address that fails strict
    // parsing, which also gives a blank document. The empty address fails with nothing after the
    // message. The file address fails as having no host. The closed port fails with the network's
    // error.
    const Case cases[] = {
        {documentUrl("/docs/missing.md"), false, ""},
        {QStringLiteral("http://[bad"), false, ""},
        {QString(), true, "Error: No host specified in URI "},
        {QStringLiteral("file:///etc/hostname"), true, "Error: No host specified in URI file:///etc/hostname"},
        {QStringLiteral("http://127.0.0.1:%1/docs/guide.md").arg(port), true, "Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        MarkdownViewPage* page = open(c.url);
        ASSERT_TRUE(testing::waitUntil([&] { return settled(page); }));
        if (c.failed) {
            EXPECT_EQ(shown(page)->objectName(), QStringLiteral("markdownViewError"));
            EXPECT_TRUE(errorText(page).startsWith(QString::fromUtf8(c.error))) << errorText(page).toStdString();
            // "Error: " alone has 7 characters, so every failure must show some text after it.
            EXPECT_GT(errorText(page).size(), 7);
            EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("markdownViewError"))->textFormat(), Qt::PlainText);
        } else {
            EXPECT_EQ(shown(page)->objectName(), QStringLiteral("markdownViewDocument"));
            EXPECT_EQ(documentText(page), QString());
        }
    }
    EXPECT_FALSE(cache.contains(documentCacheKey(documentUrl("/docs/missing.md")))) << "only a 200 is cached";
    testing::saveScreens(*root, QStringLiteral("markdown-view-error"));
}

TEST_F(MarkdownViewPageTest, BackGoesToTheNamedRoute)
{
    // With "eula" as the return route, the back arrow leads to "/eula".
    open(documentUrl("/docs/guide.md"), QStringLiteral("eula"))
        ->findChild<QToolButton*>(QStringLiteral("markdownViewBack"))
        ->click();
    testing::drainEvents();
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/eula"));
    // The agreement page loads the metadata; the test goes on once that has finished.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return root->context().stores.metadata.read().contains(QStringLiteral("matedata")); }));
    // With no return route, the back arrow leads to "/home".
    open(documentUrl("/docs/guide.md"))->findChild<QToolButton*>(QStringLiteral("markdownViewBack"))->click();
    testing::drainEvents();
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/home"));
}

TEST(DocumentCacheKeyTest, IsTheMd5OfTheWholeAddress)
{
    EXPECT_EQ(documentCacheKey(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    // The fragment is part of the hashed address, so it changes the key.
    EXPECT_NE(documentCacheKey(QStringLiteral("https://a.test/x.md")),
              documentCacheKey(QStringLiteral("https://a.test/x.md#b")));
}

}  // namespace
}  // namespace qv
