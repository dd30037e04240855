#include "work/console/console_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>

namespace qv {

namespace {

// Characters of a line that are laid out: a line longer than this (a minified file's match) is
// shown cut, so one line never costs more than a screenful.
constexpr int kMaxShownColumns = 4000;
constexpr int kMargin = 4;

// One unwrapped line.
void layoutLine(QTextLayout& layout)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e9);
    layout.endLayout();
}

}  // namespace

ConsoleTextView::ConsoleTextView(const ConsoleLines& lines, QWidget* parent)
    : QAbstractScrollArea(parent), m_lines(lines)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resetRowPitch();
    updateScrollBars();
}

void ConsoleTextView::resetRowPitch()
{
    const QFontMetricsF metrics(font());
    m_ascent = metrics.ascent();
    m_descent = metrics.descent();
}

int ConsoleTextView::rowPitch() const
{
    const QFontMetricsF metrics(font());
    return std::max(fontMetrics().lineSpacing(), static_cast<int>(std::ceil(m_ascent + m_descent + metrics.leading())));
}

bool ConsoleTextView::fitRowPitch(const QTextLine& line)
{
    const qreal ascent = std::max(m_ascent, line.ascent());
    const qreal descent = std::max(m_descent, line.descent());
    if (ascent == m_ascent && descent == m_descent)
        return false;
    m_ascent = ascent;
    m_descent = descent;
    return true;
}

QString ConsoleTextView::shownLine(std::size_t i) const
{
    QString text = QString::fromStdString(m_lines.line(i));
    if (text.size() > kMaxShownColumns)
        text.truncate(kMaxShownColumns);
    return text;
}

void ConsoleTextView::updateScrollBars()
{
    const int height = rowPitch();
    const auto count = static_cast<qint64>(m_lines.lineCount());
    const int visible = std::max(1, viewport()->height() / height);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, static_cast<int>(std::max<qint64>(0, count - visible)));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);
    // A fixed-pitch font: the widest line is about its byte length in columns.
    const int longest = static_cast<int>(std::min<std::size_t>(m_lines.longestLine(), kMaxShownColumns));
    const int width = longest * fontMetrics().horizontalAdvance(QLatin1Char('M')) + 2 * kMargin;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 4);
}

void ConsoleTextView::linesChanged(bool restarted)
{
    QScrollBar* vertical = verticalScrollBar();
    const bool atEnd = vertical->value() >= vertical->maximum();
    if (restarted) {
        m_anchor = m_cursor = {};
        resetRowPitch();
    }
    updateScrollBars();
    // A new run is followed from its start as it grows, like a terminal.
    if (atEnd || restarted)
        vertical->setValue(vertical->maximum());
    viewport()->update();
}

void ConsoleTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // Only the rows the event asks for: a small area painted again (a spinner over the view) lays
    // out the few lines under it, not the screenful.
    const int pitchBefore = rowPitch();
    const int firstRow = std::max(0, event->rect().top() / pitchBefore);
    const int endRow = event->rect().bottom() / pitchBefore + 2;
    const std::size_t first =
        static_cast<std::size_t>(verticalScrollBar()->value()) + static_cast<std::size_t>(firstRow);
    const std::size_t count = m_lines.lineCount();
    // Lay out the lines in sight first: a line drawn with a taller fallback font (CJK in a Latin
    // monospace font) widens the pitch of every row, so that no row crowds the next. The pitch only
    // grows until the lines start again, so rows do not jump while scrolling.
    std::deque<QTextLayout> layouts;
    bool grown = false;
    for (int row = 0; row < endRow - firstRow && first + static_cast<std::size_t>(row) < count; ++row) {
        QTextLayout& layout = layouts.emplace_back(shownLine(first + static_cast<std::size_t>(row)), font());
        layoutLine(layout);
        if (layout.lineCount() > 0)
            grown = fitRowPitch(layout.lineAt(0)) || grown;
    }
    if (grown) {
        updateScrollBars();
        // Every row moves with a taller pitch, not only the ones asked for.
        if (event->rect() != viewport()->rect())
            viewport()->update();
    }
    const int pitch = rowPitch();
    const Spot from = std::min(m_anchor, m_cursor);
    const Spot to = std::max(m_anchor, m_cursor);
    const QPalette& colors = palette();
    painter.setPen(colors.color(QPalette::Text));
    const QPointF origin(kMargin - horizontalScrollBar()->value(), 0);
    for (std::size_t row = 0; row < layouts.size(); ++row) {
        const std::size_t i = first + row;
        QTextLayout& layout = layouts[row];
        const int length = static_cast<int>(layout.text().size());
        QList<QTextLayout::FormatRange> selections;
        if (hasSelection() && i >= from.line && i <= to.line) {
            const int start = i == from.line ? std::min<int>(from.column, length) : 0;
            // A selection that goes on past this line also takes its line feed, shown as one blank.
            const int end = i == to.line ? std::min<int>(to.column, length) : length + 1;
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = end - start;
            range.format.setBackground(colors.brush(QPalette::Highlight));
            range.format.setForeground(colors.brush(QPalette::HighlightedText));
            selections.push_back(range);
        }
        // Every row's baseline at the same depth in its row, whatever font drew it.
        const qreal lift = layout.lineCount() > 0 ? m_ascent - layout.lineAt(0).ascent() : 0;
        const qreal top = static_cast<qreal>(static_cast<int>(row) + firstRow) * pitch;
        layout.draw(&painter, origin + QPointF(0, top + lift), selections);
    }
}

void ConsoleTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    QScrollBar* vertical = verticalScrollBar();
    const bool atEnd = vertical->value() >= vertical->maximum();
    updateScrollBars();
    if (atEnd)
        vertical->setValue(vertical->maximum());
}

ConsoleTextView::Spot ConsoleTextView::spotAt(const QPoint& position) const
{
    const std::size_t count = m_lines.lineCount();
    if (count == 0)
        return {};
    const qint64 row = verticalScrollBar()->value() + std::max(0, position.y()) / rowPitch();
    const std::size_t line = std::min<std::size_t>(static_cast<std::size_t>(row), count - 1);
    const QString text = shownLine(line);
    QTextLayout layout(text, font());
    layoutLine(layout);
    const qreal x = position.x() - kMargin + horizontalScrollBar()->value();
    const int column = layout.lineCount() > 0 ? layout.lineAt(0).xToCursor(x) : 0;
    return {line, column};
}

void ConsoleTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const Spot spot = spotAt(event->position().toPoint());
    m_cursor = spot;
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_anchor = spot;
    viewport()->update();
}

void ConsoleTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint position = event->position().toPoint();
    // Dragging past an edge scrolls on.
    if (position.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (position.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_cursor = spotAt(position);
    viewport()->update();
}

void ConsoleTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The whole line: a path or a result line is what one picks in a console.
    const Spot spot = spotAt(event->position().toPoint());
    m_anchor = {spot.line, 0};
    m_cursor = {spot.line, static_cast<int>(shownLine(spot.line).size())};
    viewport()->update();
}

QString ConsoleTextView::selectedText() const
{
    if (!hasSelection())
        return {};
    const Spot from = std::min(m_anchor, m_cursor);
    const Spot to = std::max(m_anchor, m_cursor);
    QString text;
    for (std::size_t i = from.line; i <= to.line && i < m_lines.lineCount(); ++i) {
        const QString line = QString::fromStdString(m_lines.line(i));
        const int start = i == from.line ? std::min<int>(from.column, static_cast<int>(line.size())) : 0;
        if (i == to.line) {
            text += line.mid(start, std::max(0, to.column - start));
        } else {
            text += line.mid(start);
            text += QLatin1Char('\n');
        }
    }
    return text;
}

void ConsoleTextView::selectAll()
{
    const std::size_t count = m_lines.lineCount();
    m_anchor = {};
    m_cursor =
        count == 0 ? Spot{} : Spot{count - 1, static_cast<int>(QString::fromStdString(m_lines.line(count - 1)).size())};
    viewport()->update();
}

void ConsoleTextView::copy() const
{
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void ConsoleTextView::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* vertical = verticalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        vertical->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        vertical->setValue(vertical->maximum());
    } else {
        return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void ConsoleTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("Copy"));
    copyAction->setEnabled(hasSelection());
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    QAction* selectAllAction = menu.addAction(tr("Select All"));
    connect(selectAllAction, &QAction::triggered, this, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void ConsoleTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        resetRowPitch();
        updateScrollBars();
    }
}

}  // namespace qv
