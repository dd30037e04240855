#include "core/controls/snack_bar.h"

#include "core/controls/app_bar_area.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace qv {

namespace {

constexpr int kMargin = 12;
constexpr int kMaxWidth = 560;

}  // namespace

QString snackBarText(const QString& text)
{
    if (text.size() <= kSnackBarTextLimit)
        return text;
    qsizetype cut = kSnackBarTextLimit;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

SnackBarMessenger::SnackBarMessenger(QWidget& host, TimerFactory& timers)
    : m_host(host), m_bar(new QLabel(&host)), m_timer(timers.createTimer())
{
    m_bar->setObjectName(QStringLiteral("snackBar"));
    // Texts from elsewhere (a server's answer) show as they are, never as markup.
    m_bar->setTextFormat(Qt::PlainText);
    m_bar->setWordWrap(true);
    // A bar cut short keeps its first lines.
    m_bar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    m_bar->setText(snackBarText(message.text));
    place();
    m_bar->show();
    m_bar->raise();
    m_timer->start(message.duration, false);
}

void SnackBarMessenger::place()
{
    const int width = std::min(kMaxWidth, m_host.width() - 2 * kMargin);
    // Between the page's app bar and the bottom edge; the lines that do not fit there are left out.
    const int room = std::max(0, m_host.height() - appBarBottom(m_host) - 2 * kMargin);
    int height = m_bar->heightForWidth(width);
    if (height > room) {
        const int padding = 2 * m_bar->margin();
        const int line = m_bar->fontMetrics().lineSpacing();
        height = std::max(0, room - std::max(0, room - padding) % line);
    }
    m_bar->setGeometry((m_host.width() - width) / 2, m_host.height() - height - kMargin, width, height);
}

void SnackBarMessenger::relocate()
{
    if (!m_bar->isHidden())
        place();
}

bool SnackBarMessenger::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_host && event->type() == QEvent::Resize)
        relocate();
    return QObject::eventFilter(watched, event);
}

}  // namespace qv
