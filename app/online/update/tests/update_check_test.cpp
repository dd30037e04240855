/*
 * Tests version comparison and checkForUpdate. A table test covers isNewerVersionText. The fixture
 * shows a plain page under the router, with fake device info giving installed version 1.2.0, build
 * 7, and a fake URL launcher. check writes a version section into the metadata store, runs
 * checkForUpdate on the current page and drains events. Tests cover the dialog's text and buttons,
 * cases that give no dialog, malformed input reported through the uncaught sink, and UpdateChecker
 * refusing input that is no object.
 */
#include "core/base/uncaught.h"
#include "core/logger/app_logger.h"
#include "core/router/router_app.h"
#include "online/notices/notice_storage.h"
#include "online/page_host/testing/page_host_world.h"
#include "online/update/update_check.h"
#include "online/update/update_checker.h"
#include "online/update/update_dialog.h"
#include "platform/device_info/testing/fake_device_info.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(VersionCompareTest, PartsCompareAsWholeNumbersFromTheLeft)
{
    struct Case {
        const char* local;
        const char* remote;
        bool newer;
    };
    const Case cases[] = {
        {"1.2.0.7", "1.2.1.0", true},    {"1.2.0.7", "1.2.0.7", false}, {"1.2.0.7", "1.2.0.8", true},
        {"1.2.0.7", "1.1.9.99", false},  {"1.2.0.0", "1.2.0.1", true},  {"1.10.0.0", "1.9.0.0", false},
        {"1.2.0.7", "1.2.0.7.1", false},  // further remote parts do not count
        {"1.2.0.7", "1.2.0", false},      // missing remote parts count as 0
        {"1.2.0.0", "1.2.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " against " + c.remote);
        EXPECT_EQ(isNewerVersionText(QString::fromUtf8(c.local), QString::fromUtf8(c.remote)), c.newer);
    }
    // A non-numeric part or an empty part between dots throws VersionFormatError instead of
    // returning false.
    EXPECT_THROW(isNewerVersionText(QStringLiteral("1.2.0.7"), QStringLiteral("1.2.x.1")), VersionFormatError);
    EXPECT_THROW(isNewerVersionText(QStringLiteral("1.2.0.7"), QStringLiteral("1..2")), VersionFormatError);
}

class UpdateCheckTest : public ::testing::Test, protected testing::PageHostWorld {
protected:
    void SetUp() override
    {
        device.packageInfo = packageInfoMap(
            {QStringLiteral("Quarvello"), QStringLiteral("quarvello"), QStringLiteral("1.2.0"), QStringLiteral("7")});
        platform.deviceInfo = &device;
        platform.urlLauncher = &launcher;
        // A plain page under the dialog, as the home page would be.
        root = makeHost([](const AppContext&) {
            return QMap<QString, AppRouter::PageFactory>{
                {QStringLiteral("/home"), [](const RouteMatch&) { return new QWidget; }}};
        });
        root->resize(900, 640);
        root->show();
        root->app().router().go(QStringLiteral("/home"));
        testing::drainEvents();
        previousSink = setUncaughtSink([this](const QString& where, std::exception_ptr error) {
            uncaught << where + QStringLiteral(": ") + describeException(error);
        });
    }
    void TearDown() override
    {
        setUncaughtSink(previousSink);
        root.reset();
    }

    // Writes {"version": section} into the metadata store. The QPointer turns null once the dialog
    // is deleted, which is how tests detect that it closed.
    QPointer<UpdateDialog> check(const QString& versionSection)
    {
        root->context().stores.metadata.write(QStringLiteral(R"({"version":%1})").arg(versionSection));
        QPointer<UpdateDialog> dialog = checkForUpdate(*root->app().router().currentPage(), root->context());
        testing::drainEvents();
        return dialog;
    }
    bool logged(const QString& text)
    {
        for (const LogEntry& entry : logger.history())
            if (entry.message == text)
                return true;
        return false;
    }

    FakeDeviceInfo device;
    FakeUrlLauncher launcher;
    std::unique_ptr<PageHost> root;
    UncaughtSink previousSink;
    QStringList uncaught;
};

// The linux code 1.2.1 is newer than the installed 1.2.0. The cases expect this system's prefix to
// be "linux", so the windows member goes unused.
const QString kNewer = QStringLiteral(
    R"({"app_name":"Quarvello","linux_app_version":"0","linux_app_code":"1.2.1","windows_app_code":"1.3.0","linux_package":"quarvello"})");

TEST_F(UpdateCheckTest, ANewerVersionOffersTheDownloadPage)
{
    QPointer<UpdateDialog> dialog = check(kNewer);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->barrier(), nullptr) << "the pages behind stay usable";
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("updateContent"))->text(),
              QStringLiteral("1.2.1 \nDownload Now?"));
    // The version text is the server's: shown as text, never read as markup.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("updateContent"))->textFormat(), Qt::PlainText);
    EXPECT_TRUE(logged(
        QStringLiteral("uriOflink, qvoAppDownloadui, https://www.quarvello.com/app/quarvello/download_en.html")));
    // new_app_version and new_app_code are absent from the section, so they are appended after the
    // other members and carry the linux values.
    EXPECT_TRUE(
        logged(QStringLiteral("lastVersion, {app_name: Quarvello, linux_app_version: 0, linux_app_code: 1.2.1, "
                              "windows_app_code: 1.3.0, linux_package: quarvello, new_app_version: 0, "
                              "new_app_code: 1.2.1}")));
    ASSERT_TRUE(updateInfoHolder().info);
    EXPECT_EQ(updateInfoHolder().info->new_app_code, QStringLiteral("1.2.1"));
    testing::saveScreens(*root, QStringLiteral("update-dialog"));

    // Leaving the page does not close the dialog.
    root->app().router().go(QStringLiteral("/plan"));
    testing::drainEvents();
    ASSERT_TRUE(dialog) << "the dialog is not tied to a page";
    dialog->findChild<QPushButton*>(QStringLiteral("updateDownload"))->click();
    testing::drainEvents();
    // Clicking download deletes the dialog and launches the download address once.
    EXPECT_FALSE(dialog);
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(launcher.launched.front().toString(),
              QStringLiteral("https://www.quarvello.com/app/quarvello/download_en.html"));
}

TEST_F(UpdateCheckTest, CancelClosesWithoutOpeningAnything)
{
    QPointer<UpdateDialog> dialog = check(kNewer);
    dialog->findChild<QPushButton*>(QStringLiteral("updateCancel"))->click();
    testing::drainEvents();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(launcher.launched.isEmpty());
}

TEST_F(UpdateCheckTest, NoDialogWithoutANewerVersionForThisPackage)
{
    struct Case {
        const char* name;
        QString section;
    };
    // "older" shows that a larger build number does not outweigh a lower code. The package cases
    // need a package name matching this package. "no section" has no JSON object at all.
    const Case cases[] = {
        {"same version",
         QStringLiteral(R"({"linux_app_version":"7","linux_app_code":"1.2.0","linux_package":"quarvello"})")},
        {"older", QStringLiteral(R"({"linux_app_version":"99","linux_app_code":"1.1.9","linux_package":"quarvello"})")},
        {"other package",
         QStringLiteral(R"({"linux_app_version":"0","linux_app_code":"9.0.0","linux_package":"other"})")},
        {"no package names", QStringLiteral(R"({"linux_app_version":"0","linux_app_code":"9.0.0"})")},
        {"no section", QStringLiteral(R"("9.0.0")")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(check(c.section));
    }
    EXPECT_TRUE(uncaught.isEmpty());
}

TEST_F(UpdateCheckTest, ASectionWithoutThisSystemsCodeGoesOnWithItsOwnMembers)
{
    // With no linux members the section goes on as written, so its own new_ members apply. Code
    // 1.2.0 ties with the installed version and build 8 beats 7.
    EXPECT_TRUE(check(QStringLiteral(R"({"new_app_version":"8","new_app_code":"1.2.0","web_package":"quarvello"})")));
}

TEST_F(UpdateCheckTest, AnEmptyBuildNumberCountsAsZero)
{
    // With an empty build number, build 1 counts as newer and build 0 as equal.
    device.packageInfo =
        packageInfoMap({QStringLiteral("Quarvello"), QStringLiteral("quarvello"), QStringLiteral("1.2.0"), QString()});
    EXPECT_TRUE(
        check(QStringLiteral(R"({"linux_app_version":"1","linux_app_code":"1.2.0","linux_package":"quarvello"})")));
    EXPECT_FALSE(
        check(QStringLiteral(R"({"linux_app_version":"0","linux_app_code":"1.2.0","linux_package":"quarvello"})")));
}

TEST_F(UpdateCheckTest, MalformedVersionsEndTheCheckWithAnUncaughtError)
{
    // A number where text is expected, "1.x" as a code, and a code without its build each throw.
    // guarded reports each one under "checkForUpdate".
    EXPECT_FALSE(
        check(QStringLiteral(R"({"linux_app_version":7,"linux_app_code":"1.2.1","linux_package":"quarvello"})")));
    EXPECT_FALSE(
        check(QStringLiteral(R"({"linux_app_version":"0","linux_app_code":"1.x","linux_package":"quarvello"})")));
    EXPECT_FALSE(check(QStringLiteral(R"({"linux_app_code":"1.3.0","linux_package":"quarvello"})")));
    ASSERT_EQ(uncaught.size(), 3);
    for (const QString& error : uncaught)
        EXPECT_TRUE(error.startsWith(QStringLiteral("checkForUpdate: "))) << error.toStdString();
}

TEST_F(UpdateCheckTest, InputThatIsNoObjectIsRefused)
{
    QStringList lines;
    QWidget host;
    // Built directly with a sink for its log lines. Each refused input logs one line and leaves
    // the holder without info.
    UpdateChecker checker(device, host, QStringLiteral("[1]"), {}, [&lines](const QString& line) { lines << line; });
    UpdateInfoHolder holder;
    EXPECT_FALSE(checker.loadUpdateInfo(holder, QStringLiteral("[1]")));
    EXPECT_FALSE(checker.loadUpdateInfo(holder, QString()));
    EXPECT_EQ(lines, QStringList(2, QStringLiteral("Input error: invalid input")));
    EXPECT_FALSE(holder.info);
}

}  // namespace
}  // namespace qv
