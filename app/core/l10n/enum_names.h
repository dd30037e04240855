// The names and text forms of enumerations that have qz::EnumTraits, as Qt texts.
#pragma once

#include "engine/results/enums.h"

#include <QString>

#include <optional>

namespace qv {

// The value's name ("delete").
template <class E>
QString enumNameText(E value)
{
    return QString::fromLatin1(qz::enumName(value));
}

// The text form "<Enumeration>.<name>" ("MenuTool.delete").
template <class E>
QString enumTextForm(E value)
{
    return QString::fromStdString(qz::enumText(value));
}

// The value named exactly `name`, none for any other text.
template <class E>
std::optional<E> enumFromNameText(const QString& name)
{
    return qz::enumFromName<E>(name.toStdString());
}

}  // namespace qv
