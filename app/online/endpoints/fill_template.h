// Fills the "{{name}}" placeholders of a path template.
#pragma once

#include "online/endpoints/text_pairs.h"

namespace qv {

// Replaces each "{{name}}" (a name of letters, digits and underscores that does not start with a
// digit) whose name is a key of `values` by its value, in one left-to-right pass; other placeholders
// stay as they are, and inserted values are not searched again.
QString fillTemplate(const QString& templ, const TextPairs& values);

// fillTemplate for an address path: each value is inserted percent-encoded, so it stays one path
// segment whatever it holds ("/", "?", "#", "%").
QString fillPathTemplate(const QString& templ, const TextPairs& values);

}  // namespace qv
