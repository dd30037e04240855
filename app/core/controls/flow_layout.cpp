/*
 * Keeps its layout items in the order they were added and owns them. One routine, arrange, both
 * measures the height for a width and places the items. A new row starts when the next item's size
 * hint would pass the right edge. Hidden widgets take no space. sizeHint assumes one single row,
 * and minimumSize is the largest size of any one item plus the margins.
 */
#include "core/controls/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace qv {

FlowLayout::FlowLayout(QWidget* parent, int spacing, int runSpacing)
    : QLayout(parent), m_spacing(spacing), m_runSpacing(runSpacing < 0 ? spacing : runSpacing)
{
}

FlowLayout::~FlowLayout()
{
    // The layout deletes any item still held when it is destroyed; takeAt hands an item back to
    // the caller, and the layout then no longer deletes it.
    for (QLayoutItem* item : m_items)
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
}

int FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // An index out of range gives null.
    return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // The layout grows in neither direction; its height comes from heightForWidth.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // Only the width of the rect matters; the measure pass gives the height it needs.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One row holding every item.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        // Spacing is added before every item except the first. Example: hints 40 and 60 with
        // spacing 8 give 40 + 8 + 60 = 108.
        width += item->sizeHint().width() + (width > 0 ? m_spacing : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize size = item->sizeHint();
        // Example: in an area from x 0 to 99, an item 50 wide at x = 56 would end at 106, past
        // 100, so it wraps. The test `x > area.x()` puts an item wider than the row alone on its
        // own row, without leaving an empty row before it.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + m_runSpacing;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    // The height is counted from the top of the rect and includes both margins. An empty layout
    // gives just its top and bottom margins.
    return y + rowHeight - rect.y() + margins.bottom();
}

}  // namespace qv
