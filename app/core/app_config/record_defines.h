// The variables a configuration record defines, looked up by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/config/config_record.h"

namespace qv {

// The value of the define `name` (the first one of that name), empty when it is defined empty;
// none when the record does not define it.
const std::string* defineOf(const qz::ConfigRecord& record, std::string_view name);

}  // namespace qv
