/*
 * Tests the Monitor page inside a test root whose only route builds a MonitorPage with a fake
 * download. The fake counts its calls and sets the page busy. It also stores a finish callback
 * that clears busy and posts a snack bar, so each test decides when the download ends. Tests reach
 * buttons by object name and drive them with click(). They then check the download count, the busy
 * flag, the messenger text, the viewer's visibility and the clipboard, saving screenshots along
 * the way.
 */
#include "shell/monitor/monitor_page.h"

#include "core/app_config/app_config.h"
#include "core/controls/snack_bar.h"
#include "core/logger/app_logger.h"
#include "core/preferences/preference_store.h"
#include "core/router/error_alert.h"
#include "platform/platform_services.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "shell/monitor/log_viewer.h"
#include "shell/root/testing/root_test_world.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

class MonitorPageTest : public ::testing::Test, protected testing::RootTestWorld {
protected:
    void SetUp() override
    {
        // The factory reads root only when the route is visited, after makeRoot has returned and
        // root is set.
        auto pages = [this](const AppContext&) {
            return QMap<QString, AppRouter::PageFactory>{
                {QStringLiteral("/setting/demomonitor"), [this](const RouteMatch&) {
                     return new MonitorPage(root->context(), [this](CliToolsPage& target, const AppContext&) {
                         ++downloads;
                         target.setBusy(true);
                         // finish keeps a reference to the page, so it may only be called before
                         // TearDown destroys the root.
                         finish = [&target](const QString& text) {
                             target.setBusy(false);
                             target.showSnackBar(text);
                         };
                     });
                 }}};
        };
        root = RootTestWorld::makeRoot(pages);
        root->resize(900, 600);
        root->show();
        root->app().router().go(QStringLiteral("/setting/demomonitor"));
        // The route is built through queued events; draining them makes the page current before it
        // is looked up.
        testing::drainEvents();
        // qobject_cast yields null if the route showed anything else, which the assertion reports.
        page = qobject_cast<MonitorPage*>(root->app().router().currentPage());
        ASSERT_NE(page, nullptr);
    }

    void TearDown() override { root.reset(); }

    // Returns null when no child button has that object name.
    QToolButton* button(const char* name) { return page->findChild<QToolButton*>(QString::fromLatin1(name)); }

    std::unique_ptr<AppRoot> root;
    MonitorPage* page = nullptr;
    int downloads = 0;
    // Empty until the fake download runs; calling it earlier throws std::bad_function_call.
    std::function<void(const QString&)> finish;
};

TEST_F(MonitorPageTest, DownloadDimsThePageIgnoresTapsAndEndsWithASnackBar)
{
    testing::saveScreens(*root, QStringLiteral("monitor"));
    button("getCliToolsEntry")->click();
    // This tap arrives while busy, so onGetCliTools ignores it and the count stays at one.
    button("getCliToolsEntry")->click();
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(page->busy());
    // Only the fake clock moves; the page stays busy until finish is called.
    clock.advance(400ms);
    testing::saveScreens(*root, QStringLiteral("monitor-busy"));
    // Ends the download the way the real one reports back: first setBusy(false), then the snack
    // bar.
    finish(QStringLiteral("qz installed"));
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(root->app().messenger().currentText(), QStringLiteral("qz installed"));
}

TEST_F(MonitorPageTest, LogViewerShowsTheHistoryAndGoesBack)
{
    // Logged before the viewer opens, so the click's refresh must pick it up.
    logger.info(QStringLiteral("a line to find"));
    button("logViewerEntry")->click();
    auto* viewer = page->findChild<LogViewer*>();
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->findChild<QPlainTextEdit*>()->toPlainText().contains(QStringLiteral("a line to find")));
    testing::saveScreens(*root, QStringLiteral("monitor-log-viewer"));
    viewer->findChild<QPushButton*>(QStringLiteral("logViewerBack"))->click();
    // The back button's signal switches the stack to the main widget, which hides the viewer.
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(MonitorPageTest, ErrorsWhileShownPopUpWithCopy)
{
    // The error is logged while the page shows, and "elsewhere" is its source. The copied text
    // joins source and message as "elsewhere: boom".
    logger.handle(QStringLiteral("boom"), {}, QStringLiteral("elsewhere"));
    testing::drainEvents();
    ErrorAlert* alert = nullptr;
    // Only a visible alert counts; if several are visible, the last one found is used.
    for (ErrorAlert* candidate : page->findChildren<ErrorAlert*>())
        if (candidate->isVisible())
            alert = candidate;
    ASSERT_NE(alert, nullptr);
    alert->findChild<QPushButton*>(QStringLiteral("errorAlertCopy"))->click();
    EXPECT_EQ(clipboard.heldText, QStringLiteral("elsewhere: boom"));
}

}  // namespace
}  // namespace qv
