/*
 * Tests QtWindowManager over a TestWindow that serves as its ContentHost. The tests check four
 * things: the window stays hidden until content arrives, size limits win over an asked size, only
 * an opaque colour replaces the palette's background, and the readiness callback waits for the
 * event loop. Each test builds its own window and manager on the stack. The window is declared
 * first, so it is destroyed after the manager built over it.
 */
#include "platform/window_manager/qt_window_manager.h"

#include "testing/qt/event_loop.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv {
namespace {

class TestWindow final : public QWidget, public ContentHost {
public:
    // The layout is parented to the window, so setContent can reach it through layout() without
    // making one.
    TestWindow() { new QVBoxLayout(this); }
    void setContent(std::unique_ptr<QWidget> content) override
    {
        // Deleting the old content first keeps a single content widget in the layout; on the first
        // call m_content is null and the delete does nothing.
        delete m_content;
        m_content = content.release();
        // addWidget reparents the released widget to the window, which owns it from here on.
        layout()->addWidget(m_content);
    }
    QWidget* content() const override { return m_content; }

private:
    QWidget* m_content = nullptr;
};

TEST(QtWindowManager, StaysHiddenUntilItHasContent)
{
    TestWindow window;
    QtWindowManager manager(window);
    manager.setTitle(QStringLiteral("Quarvello"));
    EXPECT_FALSE(manager.isVisible());
    EXPECT_FALSE(manager.hasContent());
    manager.setContent(std::make_unique<QLabel>(QStringLiteral("page")));
    EXPECT_TRUE(manager.hasContent());
    EXPECT_TRUE(manager.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quarvello"));
}

TEST(QtWindowManager, AppliesSizesLimitsAndCentres)
{
    TestWindow window;
    QtWindowManager manager(window);
    manager.setMinimumSize({768, 576});
    manager.setMaximumSize({1280, 720});
    manager.setSize({1024, 768});
    // The limits hold over the asked size: the height is cut to the maximum.
    EXPECT_EQ(manager.size(), QSize(1024, 720));
    manager.show();
    // Centring is checked on the shown window, whose frame geometry is compared with the screen's
    // available area below.
    manager.center();
    const QRect available = window.screen()->availableGeometry();
    // One pixel of slack allows for the integer rounding of the two centres.
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - available.center().x()), 1);
}

TEST(QtWindowManager, OnlyAnOpaqueBackgroundReplacesTheThemes)
{
    TestWindow window;
    QtWindowManager manager(window);
    const QColor themed = window.palette().color(QPalette::Window);
    // Alpha 0 makes the colour transparent, so the palette's Window role must keep the theme's
    // colour.
    manager.setBackgroundColor(QColor(0, 0, 0, 0));
    EXPECT_EQ(window.palette().color(QPalette::Window), themed);
    manager.setBackgroundColor(QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x20, 0x40, 0x60));
}

TEST(QtWindowManager, ReportsReadinessFromTheEventLoop)
{
    TestWindow window;
    QtWindowManager manager(window);
    bool ready = false;
    manager.whenReadyToShow([&] { ready = true; });
    // The callback must not run inside whenReadyToShow itself; only draining the queued events
    // lets it run.
    EXPECT_FALSE(ready);
    testing::drainEvents();
    EXPECT_TRUE(ready);
}

}  // namespace
}  // namespace qv
