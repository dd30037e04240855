/*
 * Stacks an optional caption above a row. The row holds an optional 20-pixel icon and a frameless
 * combo box that takes the remaining width. The starting entry is found by its text. Each choice
 * the user makes passes that entry's text to the callback inside the exception guard.
 */
#include "core/controls/labeled_dropdown.h"

#include "core/base/uncaught.h"
#include "core/controls/field_caption.h"
#include "core/controls/glyph_icon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

LabeledDropdown::LabeledDropdown(const Decoration& decoration, const QStringList& items, const QString& value,
                                 Changed onChanged, QWidget* parent)
    : QFrame(parent), m_comboBox(new QComboBox(this)), m_onChanged(std::move(onChanged))
{
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    if (!decoration.label.isEmpty()) {
        column->addWidget(fieldCaption(decoration.label, this));
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (!decoration.icon.isNull()) {
        row->addWidget(new IconView(decoration.icon, 20, this));
    }
    m_comboBox->setFrame(false);
    m_comboBox->addItems(items);
    m_comboBox->setPlaceholderText(decoration.hint);
    // indexOf gives -1 for text that is not an entry, which clears the selection so the hint
    // shows.
    m_comboBox->setCurrentIndex(static_cast<int>(items.indexOf(value)));
    row->addWidget(m_comboBox, 1);
    column->addLayout(row);
    // activated is emitted only for the user's choices, so setting the starting index above never
    // calls the callback.
    connect(m_comboBox, &QComboBox::activated, this, [this](int index) {
        guarded(QStringLiteral("LabeledDropdown"), [&] {
            if (m_onChanged)
                m_onChanged(m_comboBox->itemText(index));
        });
    });
}

}  // namespace qv
