// The body of a form call (application/x-www-form-urlencoded, UTF-8).
#pragma once

#include "online/endpoints/text_pairs.h"

#include <QByteArray>

namespace qv {

inline constexpr char kFormContentType[] = "application/x-www-form-urlencoded; charset=utf-8";

// The fields in their order as name=value joined by "&"; every octet of the UTF-8 texts but
// A-Z a-z 0-9 - . _ ~ is percent-encoded, so "+", "&", "=" and "%" in a value arrive as they are.
QByteArray encodeForm(const TextPairs& fields);

}  // namespace qv
