// The rules of one form field and the value to check, and the check of a value against them.
#pragma once

#include "engine/results/enums.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

using qz::InputTextError;
using qz::InputTypeName;

struct FieldSpec {
    std::optional<InputTypeName> kind;  // absent counts as text
    std::optional<QString> value;
    std::optional<int> maxLength;  // in UTF-16 code units
    std::optional<int> minLength;
    std::optional<std::int64_t> max;  // integer and float kinds
    std::optional<std::int64_t> min;
    QStringList dataList;                            // when not empty, the value must be one of them
    std::function<bool(const QString&)> customTest;  // true accepts
};

// The first rule `value` breaks, in the order: absent, empty, lengths, the kind's own test, the
// ranges, the data list, the custom test; none when it breaks none. Never throws.
std::optional<InputTextError> validateField(const FieldSpec& rules, const std::optional<QString>& value);

// "input email", "input Two Decimal Places", ...
QString inputTypeLabel(InputTypeName kind);

// The kind's label followed by what is wrong: "input email err:Empty".
QString validationMessage(InputTextError error, const FieldSpec& rules);

}  // namespace qv
