/*
 * Shows one checkable chip per option in a flow layout and keeps checked the chip whose text
 * equals m_selected. A click first runs the callback under guarded, then moves the check marks.
 * Because of that order, selected() still returns the previous option while the callback runs.
 */
#include "settings/tab_toolkit/archive_type_chips.h"

#include "core/base/uncaught.h"
#include "core/controls/flow_layout.h"
#include "settings/tab_toolkit/input_chip.h"

namespace qv {

ArchiveTypeChips::ArchiveTypeChips(const QString& label, const QStringList& options, int selectedIndex,
                                   Selected onSelected, QWidget* parent)
    : QGroupBox(label, parent), m_onSelected(std::move(onSelected)), m_selected(options.at(selectedIndex))
{
    setObjectName(QStringLiteral("archiveTypeChips"));
    auto* layout = new FlowLayout(this, 8, 0);
    for (const QString& option : options) {
        auto* chip = new ChoiceChip(option, this);
        chip->setChecked(option == m_selected);
        // A tap reports the option even when it is the one selected already.
        connect(chip, &QAbstractButton::clicked, this, [this, option] {
            guarded(QStringLiteral("ArchiveTypeChips"), [&] {
                if (m_onSelected)
                    m_onSelected(option);
            });
            // The chips have no exclusive group, so a click toggles only the clicked chip;
            // resetting every chip here restores a single check. This includes re-checking the
            // selected chip when it was clicked again.
            storeSelectedOption(option);
        });
        layout->addWidget(chip);
        m_chips << chip;
    }
}

// Linear search by chip text; returns null when no chip shows `option`.
ChoiceChip* ArchiveTypeChips::chip(const QString& option) const
{
    for (ChoiceChip* chip : m_chips) {
        if (chip->text() == option)
            return chip;
    }
    return nullptr;
}

void ArchiveTypeChips::storeSelectedOption(const QString& option)
{
    m_selected = option;
    for (ChoiceChip* chip : m_chips)
        chip->setChecked(chip->text() == option);
}

}  // namespace qv
