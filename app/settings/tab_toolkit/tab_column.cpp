/*
 * Builds a tab's body: a frameless scroll area filling the tab, holding a widget whose column
 * layout the caller fills with controls.
 */
#include "settings/tab_toolkit/tab_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

QVBoxLayout* makeTabColumn(QWidget& tab)
{
    auto* scroll = new QScrollArea(&tab);
    scroll->setObjectName(QStringLiteral("tabScroll"));
    // The body is resized to the viewport, so its width follows the tab.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("tabBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 0, 12, 12);
    column->setSpacing(10);
    column->addSpacing(1);
    scroll->setWidget(body);
    auto* outer = new QVBoxLayout(&tab);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return column;
}

}  // namespace qv
