/*
 * Checks HostWindow and the native platform services built on it. The window opens hidden with the
 * given title, position, size and a compiled-in icon. It becomes visible only once
 * WindowManager::setContent hands it a page, which then fills its client area. All five services
 * must be present.
 */
#include "host_window.h"

#include "platform/native/native_platform_services.h"
#include "platform/window_manager/window_manager.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(HostWindow, OpensHiddenAtItsPlaceAndShowsWithTheFirstPage)
{
    HostWindow window;
    window.openWindow(QStringLiteral("Quarvello"), QPoint(10, 10), QSize(1280, 720));
    NativePlatformServices platform(window, window);
    WindowManager& manager = *platform.services().windowManager;
    EXPECT_FALSE(window.isVisible()) << "no empty window may be seen";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quarvello"));
    EXPECT_EQ(window.pos(), QPoint(10, 10));
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_FALSE(window.windowIcon().pixmap(32).isNull()) << "the program's icon is compiled in";

    auto page = std::make_unique<QWidget>();
    // The page paints its own background, so its area shows in the screenshot.
    page->setAutoFillBackground(true);
    QWidget* shown = page.get();
    manager.setContent(std::move(page));
    // The page's effects are checked only after pending events are drained, since showing the
    // window may be queued.
    testing::drainEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.content(), shown);
    EXPECT_EQ(shown->geometry(), window.rect()) << "the page fills the whole client area";
    testing::saveScreens(window, QStringLiteral("host-window-empty"));
}

TEST(NativePlatformServices, LendsEveryServiceThisSystemHas)
{
    HostWindow window;
    NativePlatformServices platform(window, window);
    const PlatformServices& s = platform.services();
    EXPECT_NE(s.windowManager, nullptr);
    EXPECT_NE(s.clipboard, nullptr);
    EXPECT_NE(s.screens, nullptr);
    EXPECT_NE(s.urlLauncher, nullptr);
    EXPECT_NE(s.fileDialogs, nullptr);
}

}  // namespace
}  // namespace qv
