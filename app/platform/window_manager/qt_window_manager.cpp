/*
 * Implements WindowManager by forwarding to a top-level QWidget and a ContentHost, which are the
 * same object when the template constructor is used. It holds only references, so both must
 * outlive it, and all state lives in the widget. Each state change clears or sets one flag in
 * windowState and keeps the rest. setContent shows the window once it has content, and focus
 * raises and activates the window before focusing the content.
 */
#include "platform/window_manager/qt_window_manager.h"

#include <QScreen>
#include <QTimer>

namespace qv {

QtWindowManager::QtWindowManager(QWidget& window, ContentHost& host) : m_window(window), m_host(host) {}

// With m_window as context, ready runs on a later pass of the event loop and is dropped if the
// window is destroyed first.
void QtWindowManager::whenReadyToShow(std::function<void()> ready)
{
    // The window exists as soon as the manager does; the call still comes from the event loop, as a
    // caller that awaits readiness expects.
    QTimer::singleShot(0, &m_window, std::move(ready));
}

void QtWindowManager::setContent(std::unique_ptr<QWidget> content)
{
    m_host.setContent(std::move(content));
    // Passing null content does not hide a window that is already shown.
    if (hasContent())
        m_window.show();
}

bool QtWindowManager::hasContent() const
{
    return m_host.content() != nullptr;
}

bool QtWindowManager::isFullScreen() const
{
    return m_window.isFullScreen();
}

void QtWindowManager::setFullScreen(bool on)
{
    // Only the full-screen flag changes, so leaving full screen while Maximized is still set
    // returns the window to maximized.
    m_window.setWindowState(on ? m_window.windowState() | Qt::WindowFullScreen
                               : m_window.windowState() & ~Qt::WindowFullScreen);
}

bool QtWindowManager::isMaximized() const
{
    return m_window.isMaximized();
}

void QtWindowManager::unmaximize()
{
    // Clears only the maximized flag, leaving full screen or minimized as they were.
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMaximized);
}

bool QtWindowManager::isMinimized() const
{
    return m_window.isMinimized();
}

void QtWindowManager::restore()
{
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
}

QSize QtWindowManager::size() const
{
    return m_window.size();
}

void QtWindowManager::setSize(QSize size)
{
    m_window.resize(size);
}

void QtWindowManager::center()
{
    QScreen* screen = m_window.screen();
    // A window with no screen is left where it is.
    if (!screen)
        return;
    // The frame includes the decorations, so the whole frame is centred in the available area,
    // which excludes the taskbars.
    QRect frame = m_window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    m_window.move(frame.topLeft());
}

void QtWindowManager::setMinimumSize(QSize size)
{
    m_window.setMinimumSize(size);
}

void QtWindowManager::setMaximumSize(QSize size)
{
    m_window.setMaximumSize(size);
}

void QtWindowManager::setBackgroundColor(QColor color)
{
    // Any translucent color is ignored; alpha 128, for example, leaves the palette unchanged.
    if (color.alpha() < 255)
        return;
    QPalette palette = m_window.palette();
    palette.setColor(QPalette::Window, color);
    m_window.setPalette(palette);
}

QString QtWindowManager::title() const
{
    return m_window.windowTitle();
}

void QtWindowManager::setTitle(const QString& title)
{
    m_window.setWindowTitle(title);
}

bool QtWindowManager::isVisible() const
{
    return m_window.isVisible();
}

void QtWindowManager::show()
{
    m_window.show();
}

void QtWindowManager::focus()
{
    m_window.raise();
    m_window.activateWindow();
    // The content gets focus only after the window has been activated.
    if (QWidget* content = m_host.content())
        content->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace qv
