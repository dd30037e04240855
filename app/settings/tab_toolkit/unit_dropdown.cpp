/*
 * Shows an outlined, filled dropdown whose entries display each unit's label and carry its letter
 * as item data. m_selected holds the letter last chosen or set at start. choose runs only on user
 * activation, calls onChanged when the letter differs from m_selected, then updates m_selected.
 */
#include "settings/tab_toolkit/unit_dropdown.h"

#include "core/base/uncaught.h"
#include "core/controls/field_caption.h"
#include "settings/tab_toolkit/outline_box.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

UnitDropdown::UnitDropdown(const QString& label, const QString& unit, UnitLabels labels, Changed onChanged,
                           QWidget* parent)
    : QWidget(parent), m_labels(std::move(labels)), m_onChanged(std::move(onChanged))
{
    auto* box = new OutlineBox(this);
    box->setFilled(true);
    QLabel* caption = fieldCaption(label, box);
    m_combo = new QComboBox(box);
    m_combo->setObjectName(QStringLiteral("unitDropdown"));
    m_combo->setFrame(false);
    // If several entries share `unit`'s letter, the last one wins, since later matches overwrite
    // start. For example, with labels {("b","bytes"), ("k","KB")} and unit "k", start becomes 1.
    int start = 0;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_combo->addItem(m_labels[i].second, m_labels[i].first);
        if (m_labels[i].first == unit)
            start = static_cast<int>(i);
    }
    // With no labels, the combo stays empty and m_selected stays an empty string.
    if (!m_labels.empty()) {
        m_selected = m_labels[static_cast<std::size_t>(start)].first;
        m_combo->setCurrentIndex(start);
    }
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(10, 4, 4, 4);
    inner->setSpacing(0);
    inner->addWidget(caption);
    inner->addWidget(m_combo);
    inner->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    // activated fires only on user choice, so the setCurrentIndex above never reaches onChanged.
    connect(m_combo, &QComboBox::activated, this, &UnitDropdown::choose);
}

void UnitDropdown::choose(int index)
{
    const QString unit = m_combo->itemData(index).toString();
    // Choosing the entry that is already selected reports nothing.
    if (index < 0 || unit == m_selected)
        return;
    guarded(QStringLiteral("UnitDropdown"), [&] {
        if (m_onChanged)
            m_onChanged(unit);
    });
    // m_selected moves to the new letter after the callback has run.
    m_selected = unit;
}

}  // namespace qv
