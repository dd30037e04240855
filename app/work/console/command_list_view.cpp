#include "work/console/command_list_view.h"

#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "engine/loggers/password_mask.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>

namespace qv {

CommandListView::CommandListView(const QString& name, Run run, QWidget* parent)
    : QWidget(parent), m_run(std::move(run)), m_text(new QPlainTextEdit(this)),
      m_button(glyphToolButton(name + QStringLiteral("Run"), materialIcon::playArrow, QStringLiteral("run commands"),
                               QStyle::SP_MediaPlay, this))
{
    setObjectName(name);
    m_text->setObjectName(name + QStringLiteral("Text"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_text);
    layout->addWidget(m_button, 0, Qt::AlignLeft);
    // A line wider than the field brings the horizontal bar; the field grows by its height, so the
    // bar takes no room from the lines.
    connect(m_text->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitHeight(); });
    connect(m_button, &QToolButton::clicked, this, [this] {
        guarded(QStringLiteral("CommandListView"), [&] {
            if (m_run)
                m_run(m_lines);
        });
    });
    setLines({});
}

void CommandListView::setLines(const QStringList& lines)
{
    m_lines = lines;
    // The lines run as they are; what is shown, and so what is copied, hides archive passwords.
    m_text->setPlainText(QString::fromStdString(qz::maskPasswords(lines.join(QLatin1Char('\n')).toStdString())));
    fitHeight();
    m_button->setVisible(!lines.isEmpty());
}

void CommandListView::fitHeight()
{
    // As high as its lines, one line when there are none, and the horizontal bar below them while
    // a line is wider than the field.
    const int rows = std::max<int>(1, static_cast<int>(m_lines.size()));
    const QFontMetrics metrics(m_text->font());
    const int frame = 2 * m_text->frameWidth() + static_cast<int>(2 * m_text->document()->documentMargin());
    const QScrollBar* bar = m_text->horizontalScrollBar();
    const int barHeight = bar->maximum() > 0 ? bar->sizeHint().height() : 0;
    m_text->setFixedHeight(rows * metrics.lineSpacing() + frame + 2 + barHeight);
}

}  // namespace qv
