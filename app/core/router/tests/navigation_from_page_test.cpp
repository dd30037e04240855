// Navigation started by a page's own event: a click on a link of its text goes elsewhere while the
// text is still inside its click handler, so the page must outlive the navigation call.
#include "core/router/router_app.h"

#include "core/controls/snack_bar.h"
#include "core/logger/app_logger.h"
#include "platform/clipboard/testing/fake_clipboard.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv {
namespace {

// A page with one linked word; a click on it calls `navigate`.
class LinkPage final : public QWidget {
public:
    explicit LinkPage(std::function<void()> navigate) : m_text(new QTextBrowser(this))
    {
        m_text->setOpenLinks(false);
        m_text->setHtml(QStringLiteral("<p>Please read the <a href=\"https://example.test/terms\">Terms</a>.</p>"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
        connect(m_text, &QTextBrowser::anchorClicked, this, [navigate = std::move(navigate)] { navigate(); });
    }

    // Clicks the middle of the link: a press and a release on the text's viewport.
    void clickLink()
    {
        const QTextBlock block = m_text->document()->firstBlock();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (!fragment.fragment().charFormat().isAnchor())
                continue;
            QTextCursor cursor(m_text->document());
            cursor.setPosition(fragment.fragment().position() + fragment.fragment().length() / 2);
            QTest::mouseClick(m_text->viewport(), Qt::LeftButton, {}, m_text->cursorRect(cursor).center());
            return;
        }
        FAIL() << "the page has no link";
    }

private:
    QTextBrowser* m_text;
};

class NavigationFromPageTest : public ::testing::Test {
protected:
    testing::FakeClock clock;
    AppLogger logger{{.useConsoleLogs = false}, clock};
    FakeClipboard clipboard;
};

TEST_F(NavigationFromPageTest, ALinkThatNavigatesLeavesItsPageAliveUntilTheClickIsHandled)
{
    struct Case {
        const char* label;
        const char* below;  // the page under the linked page, "" for none
        void (*navigate)(AppRouter& router);
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"go", "", [](AppRouter& router) { router.go(QStringLiteral("/mdview")); }, "/mdview"},
        {"replace", "", [](AppRouter& router) { router.replaceNamed(QStringLiteral("home")); }, "/home"},
        {"pop", "/home", [](AppRouter& router) { router.pop(); }, "/home"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        RouterApp* app = nullptr;
        QPointer<LinkPage> linked;
        const AppRouter::PageFactory linkPage = [&](const RouteMatch&) {
            return linked = new LinkPage([&] { c.navigate(app->router()); });
        };
        QMap<QString, AppRouter::PageFactory> pages{{QStringLiteral("/eula"), linkPage}};
        const QString start = QString::fromLatin1(*c.below ? c.below : "/eula");
        RouterApp shown({logger, clipboard, clock, true, {}, pages}, {}, start);
        app = &shown;
        if (*c.below)
            shown.router().push(QStringLiteral("/eula"));
        shown.resize(800, 600);
        shown.show();
        testing::drainEvents();
        ASSERT_TRUE(linked);

        linked->clickLink();
        EXPECT_EQ(shown.router().currentLocation(), QString::fromLatin1(c.expected));
        EXPECT_TRUE(linked) << "the page is deleted once its click has been handled, not inside it";
        testing::drainEvents();
        EXPECT_FALSE(linked);
    }
}

// A page that shows a last message as it goes.
class FarewellPage final : public QWidget {
public:
    explicit FarewellPage(RouterApp*& app) : m_app(app) {}
    ~FarewellPage() override { m_app->messenger().showSnackBar(QStringLiteral("bye")); }

private:
    RouterApp*& m_app;
};

TEST_F(NavigationFromPageTest, PagesWaitingForTheEventLoopGoWhileTheApplicationObjectStillStands)
{
    RouterApp* app = nullptr;
    QPointer<QWidget> first;
    QMap<QString, AppRouter::PageFactory> pages{
        {QStringLiteral("/eula"), [&](const RouteMatch&) { return first = new FarewellPage(app); }}};
    {
        RouterApp shown({logger, clipboard, clock, true, {}, pages}, {}, QStringLiteral("/eula"));
        app = &shown;
        shown.router().go(QStringLiteral("/home"));
        ASSERT_TRUE(first);
    }
    EXPECT_FALSE(first);
}

}  // namespace
}  // namespace qv
