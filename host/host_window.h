// The program's one top-level window. Its whole client area is the application's current page,
// which the application hands over through the window manager; until then the window stays hidden,
// so no empty window is ever seen. On Windows it keeps its title bar dark or light with the system's
// app mode.
#pragma once

#include "platform/window_manager/qt_window_manager.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace qv {

class HostWindow final : public QWidget, public ContentHost {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    // Titles the window and places it at `origin` with the client size `size`, both in logical
    // pixels (the system scales them for the screen's DPI); the window stays hidden.
    void openWindow(const QString& title, QPoint origin, QSize size);

    void setContent(std::unique_ptr<QWidget> content) override;
    QWidget* content() const override { return m_content; }

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* m_content = nullptr;
};

}  // namespace qv
