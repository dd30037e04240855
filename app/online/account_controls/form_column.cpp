/*
 * Makes an account form's column, with its rows stacked from the top 16 pixels apart, and its
 * buttons, each at least 36 pixels tall and named for lookup.
 */
#include "online/account_controls/form_column.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

QWidget* formColumn(std::initializer_list<QWidget*> rows)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(16);
    for (QWidget* row : rows)
        layout->addWidget(row);
    // The closing stretch keeps the rows at the top.
    layout->addStretch();
    return column;
}

QPushButton* formButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(36);
    // Auto-default lets Enter press the focused button.
    button->setAutoDefault(true);
    return button;
}

}  // namespace qv
