#include "core/controls/snack_bar.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace qv {

namespace {

constexpr int kMargin = 12;
constexpr int kMaxWidth = 560;

}  // namespace

SnackBarMessenger::SnackBarMessenger(QWidget& host, TimerFactory& timers)
    : m_host(host), m_bar(new QLabel(&host)), m_timer(timers.createTimer())
{
    m_bar->setObjectName(QStringLiteral("snackBar"));
    m_bar->setWordWrap(true);
    m_bar->setMargin(14);
    // The palette's colours the other way round, so the bar stands out in the light and the dark one.
    m_bar->setAutoFillBackground(true);
    m_bar->setBackgroundRole(QPalette::WindowText);
    m_bar->setForegroundRole(QPalette::Window);
    m_bar->hide();
    m_timer->setCallback([this] {
        m_bar->hide();
        showNext();
    });
    m_host.installEventFilter(this);
}

SnackBarMessenger::~SnackBarMessenger()
{
    m_timer->stop();
    m_host.removeEventFilter(this);
    delete m_bar;
}

void SnackBarMessenger::showSnackBar(const QString& text, std::chrono::milliseconds duration)
{
    m_queue.push_back({text, duration});
    if (m_bar->isHidden())
        showNext();
}

QString SnackBarMessenger::currentText() const
{
    return m_bar->isHidden() ? QString() : m_bar->text();
}

void SnackBarMessenger::showNext()
{
    if (m_queue.empty())
        return;
    const Message message = m_queue.front();
    m_queue.pop_front();
    m_bar->setText(message.text);
    place();
    m_bar->show();
    m_bar->raise();
    m_timer->start(message.duration, false);
}

void SnackBarMessenger::place()
{
    const int width = std::min(kMaxWidth, m_host.width() - 2 * kMargin);
    const int height = m_bar->heightForWidth(width);
    m_bar->setGeometry((m_host.width() - width) / 2, m_host.height() - height - kMargin, width, height);
}

bool SnackBarMessenger::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_host && event->type() == QEvent::Resize && !m_bar->isHidden())
        place();
    return QObject::eventFilter(watched, event);
}

}  // namespace qv
