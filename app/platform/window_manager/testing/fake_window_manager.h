// A window manager for tests: it keeps the window's state in plain fields and records each call.
#pragma once

#include "platform/window_manager/window_manager.h"

#include <QStringList>
#include <QWidget>

namespace qv {

class FakeWindowManager final : public WindowManager {
public:
    // Each call by name, in order ("setSize 1024x768", "center", "show", ...).
    QStringList calls;

    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    bool visible = false;
    QSize windowSize{1280, 720};
    QSize minimumSize;
    QSize maximumSize;
    QColor background;
    QString windowTitle;
    std::unique_ptr<QWidget> content;
    // Ready callbacks wait here until the test calls becomeReady().
    std::vector<std::function<void()>> pendingReady;

    void becomeReady();

    void whenReadyToShow(std::function<void()> ready) override;
    void setContent(std::unique_ptr<QWidget> widget) override;
    bool hasContent() const override { return content != nullptr; }
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override;
    bool isMaximized() const override { return maximized; }
    void unmaximize() override;
    bool isMinimized() const override { return minimized; }
    void restore() override;
    QSize size() const override { return windowSize; }
    void setSize(QSize size) override;
    void center() override;
    void setMinimumSize(QSize size) override;
    void setMaximumSize(QSize size) override;
    void setBackgroundColor(QColor color) override;
    QString title() const override { return windowTitle; }
    void setTitle(const QString& title) override;
    bool isVisible() const override { return visible; }
    void show() override;
    void focus() override;
};

}  // namespace qv
