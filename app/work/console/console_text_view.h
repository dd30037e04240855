// A read-only, selectable text view over the console's lines that lays out only the lines in sight:
// the cost of a paint, a scroll or a new slice of lines does not grow with the length of the text.
// Lines are not wrapped; long ones scroll sideways.
#pragma once

#include "work/console/console_lines.h"

#include <QAbstractScrollArea>

#include <cstddef>

class QTextLine;

namespace qv {

class ConsoleTextView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    // `lines` belongs to the caller and outlives the view.
    explicit ConsoleTextView(const ConsoleLines& lines, QWidget* parent = nullptr);

    // The lines changed: new ones came, or they started again. Keeps the end in sight when it was.
    void linesChanged(bool restarted);
    // The selected text, lines joined by line feeds; "" without a selection.
    QString selectedText() const;
    void selectAll();
    void copy() const;
    // The height of every row: the font's line spacing, or more when a line in sight was drawn
    // with a taller fallback font (CJK); it grows until the lines start again or the font changes.
    int rowPitch() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A place in the text: a line and a UTF-16 column in it.
    struct Spot {
        std::size_t line = 0;
        int column = 0;
        auto operator<=>(const Spot&) const = default;
    };

    QString shownLine(std::size_t i) const;
    Spot spotAt(const QPoint& position) const;
    void updateScrollBars();
    void resetRowPitch();
    // Widens the row's ascent or descent to hold `line`; true when it grew.
    bool fitRowPitch(const QTextLine& line);
    bool hasSelection() const { return m_anchor != m_cursor; }

    const ConsoleLines& m_lines;
    Spot m_anchor;
    Spot m_cursor;
    // The tallest ascent and descent of the lines laid out, the font's own at least.
    qreal m_ascent = 0;
    qreal m_descent = 0;
};

}  // namespace qv
