// The one qz command line the home page shows for its record and source text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/config/config_record.h"

namespace qv {

// "qz search" when the record has a regular expression, else "qz list", then the source (the
// record's first source, else the first of `sources`), pattern, excludes, time and size bounds,
// the expression with its replacement and flags, and the fields. It carries no verbosity option. A
// source under `home` is written with the home prefix; an empty `home` writes it as it stands.
std::string commandLinePreview(const qz::ConfigRecord& record, const std::vector<std::string>& sources,
                               std::string_view home);

}  // namespace qv
