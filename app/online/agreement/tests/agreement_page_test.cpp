/*
 * Tests the agreement texts and the agreement page against the fake-server world. They check the
 * links and languages of the texts, the metadata download on opening, and Agree with and without a
 * reachable server. They also check that a link opens the markdown view, and that Cancel's dialog
 * can be dismissed, can Exit, and can agree.
 */
#include "core/controls/markdown_text.h"
#include "core/controls/snack_bar.h"
#include "core/preferences/pref_keys.h"
#include "online/agreement/tests/agreement_test_world.h"
#include "online/notices/notice_storage.h"
#include "testing/qt/screenshots.h"

#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace qv {
namespace {

TEST(AgreementTextTest, LinksReadTheDocumentsInTheUiLanguage)
{
    // The origin is replaced while the test runs, so the expected links have a fixed host.
    const ScopedServerOrigin origin(QUrl(QStringLiteral("https://docs.example.test")));
    EXPECT_EQ(
        agreementText(QStringLiteral("en")),
        QStringLiteral(
            "No Ads, No Registration, No Network Access, Minimal Permissions;\nLocal Data Storage, Privacy "
            "Guaranteed. \n\n Please read the "
            "[User Agreement](https://docs.example.test/ulo/v1/textfile?file=app%2Fquarvello%2Fuser_agreement_en.md), "
            "[Privacy Policy](https://docs.example.test/ulo/v1/textfile?file=app%2Fquarvello%2Fprivacy_policy_en.md), "
            "and [Permissions](https://docs.example.test/ulo/v1/textfile?file=app%2Fquarvello%2Fapp_permission_en.md)."));
    const QString chinese = agreementText(QStringLiteral("zh"));
    EXPECT_TRUE(
        chinese.startsWith(QStringLiteral("无广告免注册、离线使用；数据本地存储，隐私无忧。\n\n 请阅读 [用户协议](")));
    EXPECT_TRUE(chinese.contains(QStringLiteral("user_agreement_zh.md")));
    EXPECT_TRUE(chinese.contains(QStringLiteral("privacy_policy_zh.md")));
    EXPECT_TRUE(chinese.contains(QStringLiteral("app_permission_zh.md")));
    // A language without texts gives the empty string.
    EXPECT_EQ(agreementText(QStringLiteral("de")), QString());
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
        const QString confirm = agreementConfirmText(lang);
        // Both languages' confirmation links carry the language suffix of their documents.
        EXPECT_TRUE(confirm.contains(QStringLiteral("privacy_policy_") + lang));
        EXPECT_TRUE(confirm.contains(QStringLiteral("user_agreement_") + lang));
    }
}

class AgreementPageTest : public testing::AgreementTestWorld {
protected:
    void SetUp() override
    {
        AgreementTestWorld::SetUp();
        // Events are drained so the router has built the page before it is looked up.
        router().go(QStringLiteral("/eula"));
        testing::drainEvents();
        page = qobject_cast<AgreementPage*>(router().currentPage());
        ASSERT_NE(page, nullptr);
        // The page loads the metadata when it opens; every test starts once that has finished.
        ASSERT_TRUE(testing::waitUntil(
            [&] { return root->context().stores.metadata.read().contains(QStringLiteral("matedata")); }));
    }
    void click(QWidget* within, const char* name)
    {
        auto* button = within->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Empty when nothing has been stored for the agreement.
    std::optional<bool> eula() { return prefs.readBool(prefkeys::eula); }

    QPointer<AgreementPage> page;
};

TEST_F(AgreementPageTest, OpeningLoadsTheMetadataAndAgreeGoesHome)
{
    // The fake textfile handler echoes the asked file into the JSON. So the store shows that the
    // metadata request named app/quarvello/matedata.json.
    EXPECT_EQ(root->context().stores.metadata.read(),
              QStringLiteral(R"({"notif":[],"file":"app/quarvello/matedata.json"})"));
    testing::saveScreens(*root, QStringLiteral("agreement"));
    click(page, "agreementAgree");
    ASSERT_TRUE(testing::waitUntil([&] { return router().currentLocation() == QStringLiteral("/home"); }));
    EXPECT_EQ(eula(), true);
}

TEST_F(AgreementPageTest, WithoutInternetAgreeWarnsEachTimeAndStoresNothing)
{
    // A fake server made and destroyed in this block leaves a port with nothing listening, so
    // requests to it get no answer.
    int port = 0;
    {
        testing::FakeServer closed;
        port = closed.port();
    }
    // Every server address now points at the closed port.
    const ScopedServerOrigin nowhere(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    SnackBarMessenger& messenger = root->app().messenger();
    click(page, "agreementAgree");
    ASSERT_TRUE(
        testing::waitUntil([&] { return messenger.currentText() == QStringLiteral("required permission INTERNET"); }));
    click(page, "agreementAgree");
    // The second press queues another message while the first still shows.
    ASSERT_TRUE(testing::waitUntil([&] { return messenger.waiting() == 1; }));
    // An optional holding false would still test true, so this passes only when nothing was
    // stored.
    EXPECT_FALSE(eula());
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/eula"));

    // With the sandbox flag set, Agree goes home even though the server is still unreachable.
    config.linuxSandbox = true;
    click(page, "agreementAgree");
    ASSERT_TRUE(testing::waitUntil([&] { return router().currentLocation() == QStringLiteral("/home"); }));
    EXPECT_EQ(eula(), true);
}

TEST_F(AgreementPageTest, ALinkOpensTheDocumentInTheMarkdownView)
{
    const QString link = documentUrl("/docs/guide.md");
    // The signal is emitted directly, as if the user clicked a link in the agreement text.
    Q_EMIT page->findChild<MarkdownText*>(QStringLiteral("agreementText"))->linkActivated(link);
    testing::drainEvents();
    auto* view = qobject_cast<MarkdownViewPage*>(router().currentPage());
    ASSERT_NE(view, nullptr);
    // The agreement page names its own route as the one to return to.
    EXPECT_EQ(view->rtn(), QStringLiteral("eula"));
    EXPECT_EQ(view->url(), link);
    auto* body = view->findChild<QStackedWidget*>();
    // Waits until the view leaves its unnamed waiting pane, so no request is left running.
    ASSERT_TRUE(testing::waitUntil([&] { return !body->currentWidget()->objectName().isEmpty(); }));
}

TEST_F(AgreementPageTest, CancelAsksAgainAndExitEndsTheApplication)
{
    click(page, "agreementCancel");
    testing::drainEvents();
    QPointer<OverlayDialog> dialog = page->confirmDialog();
    ASSERT_TRUE(dialog);
    testing::saveScreens(*root, QStringLiteral("agreement-confirm"));
    // A click at (4, 4) of the barrier lands outside the dialog's box, which closes the dialog and
    // clears the QPointer.
    QTest::mouseClick(dialog->barrier(), Qt::LeftButton, {}, QPoint(4, 4));
    testing::drainEvents();
    EXPECT_FALSE(dialog) << "a tap outside dismisses it";
    EXPECT_EQ(exits, 0);

    click(page, "agreementCancel");
    dialog = page->confirmDialog();
    // Exit calls the test's counter instead of ending the process. The dialog stays, so its agree
    // button can still be clicked next.
    click(dialog, "agreementExit");
    EXPECT_EQ(exits, 1);

    click(dialog, "agreementConfirmAgree");
    ASSERT_TRUE(testing::waitUntil([&] { return router().currentLocation() == QStringLiteral("/home"); }));
    testing::drainEvents();
    // The dialog is destroyed with the page when the router leaves "/eula".
    EXPECT_FALSE(dialog) << "the dialog goes with the page";
    EXPECT_EQ(eula(), true);
}

}  // namespace
}  // namespace qv
