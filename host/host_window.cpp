/*
 * The top-level window holds one content widget edge to edge in a vertical layout, and setContent
 * replaces that widget as a whole. It reapplies the title bar's theme when opened and whenever the
 * system reports a theme change.
 */
#include "host_window.h"

#include "title_bar.h"

#include <QIcon>
#include <QVBoxLayout>

namespace qv {

HostWindow::HostWindow(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon/quarvello.ico")));
}

HostWindow::~HostWindow() = default;

void HostWindow::openWindow(const QString& title, QPoint origin, QSize size)
{
    setWindowTitle(title);
    move(origin);
    resize(size);
    // Creating the native window now lets the title bar take the system's mode before it is seen.
    applyTitleBarTheme(*this);
}

void HostWindow::setContent(std::unique_ptr<QWidget> content)
{
    // The window owns the content through a raw pointer, and deleting the old widget also takes it
    // out of the layout; a null argument leaves the window empty.
    delete m_content;
    m_content = content.release();
    if (m_content) {
        layout()->addWidget(m_content);
        m_content->setFocus(Qt::OtherFocusReason);
    }
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (isThemeChangeMessage(eventType, message))
        applyTitleBarTheme(*this);
    // The base class still gets every message, so a theme change is never swallowed.
    return QWidget::nativeEvent(eventType, message, result);
}

}  // namespace qv
