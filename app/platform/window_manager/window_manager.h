// The main window as the application sees it. The host owns the window; the application sets its
// size, place, limits and title, hands it the first page as its content and brings it to the front.
// All calls come from the UI thread and take effect at once.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace qv {

class WindowManager {
public:
    virtual ~WindowManager() = default;

    // Calls `ready` from the event loop once the window can be shown (on the next turn when it can
    // already); the caller wraps it in the exception guard.
    virtual void whenReadyToShow(std::function<void()> ready) = 0;

    // Puts `content` into the window as its whole client area (replacing earlier content) and
    // shows the window, which stays hidden until it has content.
    virtual void setContent(std::unique_ptr<QWidget> content) = 0;
    virtual bool hasContent() const = 0;

    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual bool isMaximized() const = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;

    // Sizes are logical pixels.
    virtual QSize size() const = 0;
    virtual void setSize(QSize size) = 0;
    // Moves the window to the middle of the screen it is on.
    virtual void center() = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setMaximumSize(QSize size) = 0;
    // An opaque colour fills the window behind its content; a transparent one keeps the theme's
    // background, so the window never shows what lies behind it.
    virtual void setBackgroundColor(QColor color) = 0;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;

    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    // Raises the window and gives it the keyboard focus.
    virtual void focus() = 0;
};

}  // namespace qv
