// The window manager over a Qt top-level widget (the host's main window), for Linux and Windows
// alike: Qt makes the system's window calls.
#pragma once

#include "platform/window_manager/window_manager.h"

#include <QPointer>
#include <QWidget>

namespace qv {

// A window that takes one widget as its whole content.
class ContentHost {
public:
    virtual ~ContentHost() = default;
    virtual void setContent(std::unique_ptr<QWidget> content) = 0;
    virtual QWidget* content() const = 0;
};

class QtWindowManager final : public WindowManager {
public:
    // `window` is a top-level widget that is also a ContentHost; it must outlive the manager.
    template <class W>
    explicit QtWindowManager(W& window) : QtWindowManager(window, window)
    {
    }
    QtWindowManager(QWidget& window, ContentHost& host);

    void whenReadyToShow(std::function<void()> ready) override;
    void setContent(std::unique_ptr<QWidget> content) override;
    bool hasContent() const override;
    bool isFullScreen() const override;
    void setFullScreen(bool on) override;
    bool isMaximized() const override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;
    QSize size() const override;
    void setSize(QSize size) override;
    void center() override;
    void setMinimumSize(QSize size) override;
    void setMaximumSize(QSize size) override;
    void setBackgroundColor(QColor color) override;
    QString title() const override;
    void setTitle(const QString& title) override;
    bool isVisible() const override;
    void show() override;
    void focus() override;

private:
    QWidget& m_window;
    ContentHost& m_host;
};

}  // namespace qv
