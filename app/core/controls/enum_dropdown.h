// A dropdown of enumeration values, each entry showing the value's name aligned to the right.
#pragma once

#include "core/l10n/enum_names.h"

#include <QComboBox>

#include <functional>
#include <vector>

namespace qv {

// Holds the part that does not depend on the enum type; it works only with names and index
// positions.
class EnumDropdownBase : public QComboBox {
    Q_OBJECT
protected:
    EnumDropdownBase(const QStringList& names, int selected, std::function<void(int index)> onChanged, QWidget* parent);

private:
    std::function<void(int)> m_onChanged;
};

// Maps each value to its position in `values`: the names come in that order, and the index
// callback turns the chosen position back into the value.
template <class E>
class EnumDropdown final : public EnumDropdownBase {
public:
    EnumDropdown(std::vector<E> values, E selected, std::function<void(E)> onChanged, QWidget* parent = nullptr)
        : EnumDropdownBase(
              namesOf(values), indexOf(values, selected),
              [values, onChanged = std::move(onChanged)](int index) {
                  // A null callback makes a choice do nothing; `values` is captured by copy, so
                  // the lookup does not rely on the caller's vector.
                  if (onChanged)
                      onChanged(values[static_cast<std::size_t>(index)]);
              },
              parent)
    {
    }

private:
    static QStringList namesOf(const std::vector<E>& values)
    {
        QStringList names;
        for (E value : values)
            names << enumNameText(value);
        return names;
    }
    // Finds the first match; a value that is not in the list gives -1, and the dropdown then
    // starts with no selection.
    static int indexOf(const std::vector<E>& values, E value)
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] == value)
                return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace qv
