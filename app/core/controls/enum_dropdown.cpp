/*
 * Fills the combo box with the given names, right-aligns each entry, selects the starting index
 * and passes each choice the user makes, as an index, to the callback inside the exception guard.
 */
#include "core/controls/enum_dropdown.h"

#include "core/base/uncaught.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace qv {

EnumDropdownBase::EnumDropdownBase(const QStringList& names, int selected, std::function<void(int)> onChanged,
                                   QWidget* parent)
    : QComboBox(parent), m_onChanged(std::move(onChanged))
{
    // The default popup delegate draws menu items and ignores the alignment of the entries.
    setItemDelegate(new QStyledItemDelegate(this));
    for (int i = 0; i < names.size(); ++i) {
        addItem(names[i]);
        // Sets the alignment for each entry separately; the styled delegate set above is what
        // honours this role in the popup.
        setItemData(i, QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)), Qt::TextAlignmentRole);
    }
    // An index of -1 leaves the dropdown with no entry selected.
    setCurrentIndex(selected);
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded(QStringLiteral("EnumDropdown"), [&] { m_onChanged(index); }); });
}

}  // namespace qv
