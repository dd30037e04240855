/*
 * Builds the column the batch tabs share and adds multi-line fields to it. Each field is created
 * on the column's widget, filled without counting as an edit, and wired to its handler.
 */
#include "settings/batch_tabs/tab_column.h"

#include "settings/batch_tabs/outlined_text_field.h"

#include <QVBoxLayout>

namespace qv {

QVBoxLayout* makeTabColumn(QWidget& tab)
{
    auto* column = new QVBoxLayout(&tab);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(kTabControlGap);
    // A one-pixel spacer at the top, above the first control.
    column->addSpacing(1);
    return column;
}

void finishTabColumn(QVBoxLayout& column)
{
    column.addStretch(1);
}

OutlinedTextField* addMultiLineField(QVBoxLayout& column, const QString& name, const QString& label,
                                     const QString& hint, const QString& text,
                                     std::function<void(const QString& text)> onEdited)
{
    // The field is created on the column's parent widget, so the tab owns it; addWidget puts it
    // after the controls already added.
    auto* field = new OutlinedTextField(label, hint, OutlinedTextField::Lines::multi, column.parentWidget());
    field->setObjectName(name);
    // setText emits no edited, so filling the field calls no handler.
    field->setText(text);
    QObject::connect(field, &OutlinedTextField::edited, field, std::move(onEdited));
    column.addWidget(field);
    return field;
}

}  // namespace qv
