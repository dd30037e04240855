#include "core/controls/app_bar_area.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

// The layout that holds `widget` itself, searched from `layout` down.
const QLayout* holderOf(const QLayout& layout, const QWidget& widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &widget)
            return &layout;
        if (const QLayout* inner = item->layout(); inner != nullptr) {
            if (const QLayout* found = holderOf(*inner, widget))
                return found;
        }
    }
    return nullptr;
}

bool isRow(const QLayout* layout)
{
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    return box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft);
}

// Lays out what changed since the last pass, from `host` down to `widget`, so that the geometry read
// next is the one about to be painted.
void settle(const QWidget& host, const QWidget& widget)
{
    std::vector<const QWidget*> chain;
    for (const QWidget* w = &widget; w && w != &host; w = w->parentWidget())
        chain.push_back(w);
    chain.push_back(&host);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (QLayout* layout = (*it)->layout())
            layout->activate();
    }
}

// The bar's extent in the coordinates of its parent widget.
QRect barRect(const QWidget& bar)
{
    if (bar.objectName() == QLatin1String("pageTitle") && bar.parentWidget() && bar.parentWidget()->layout()) {
        if (const QLayout* row = holderOf(*bar.parentWidget()->layout(), bar); isRow(row))
            return row->geometry().united(bar.geometry());
    }
    return bar.geometry();
}

}  // namespace

int appBarBottom(const QWidget& host)
{
    int bottom = 0;
    for (const QWidget* widget : host.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name != QLatin1String("titleBar") && name != QLatin1String("pageTitle"))
            continue;
        if (!widget->isVisibleTo(&host) || !widget->parentWidget())
            continue;
        settle(host, *widget);
        const QRect bar = barRect(*widget);
        bottom = std::max(bottom, widget->parentWidget()->mapTo(&host, bar.bottomLeft()).y() + 1);
    }
    return bottom;
}

}  // namespace qv
