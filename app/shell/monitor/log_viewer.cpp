/*
 * Shows the logger's history as read-only text on a dark page, one formatted line per entry, with
 * a back button whose click is passed on as backRequested. refresh rebuilds the whole text from
 * the history; the constructor calls it once, so entries logged later appear only after another
 * call to refresh.
 */
#include "shell/monitor/log_viewer.h"

#include "core/logger/app_logger.h"
#include "core/style/palettes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

LogViewer::LogViewer(AppLogger& logger, QWidget* parent)
    : QWidget(parent), m_logger(logger), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("logViewer"));
    setPalette(darkPalette());
    setAutoFillBackground(true);
    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("logViewerBack"));
    back->setFlat(true);
    auto* title = new QLabel(QStringLiteral("Log viewer"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    m_text->setObjectName(QStringLiteral("logViewerText"));
    m_text->setReadOnly(true);
    // With no wrapping, each entry stays on one line and long lines scroll sideways.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_text, 1);
    connect(back, &QPushButton::clicked, this, &LogViewer::backRequested);
    refresh();
}

void LogViewer::refresh()
{
    QStringList lines;
    for (const LogEntry& entry : m_logger.history())
        lines.append(formatLogLine(entry));
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace qv
