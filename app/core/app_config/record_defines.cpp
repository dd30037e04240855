#include "core/app_config/record_defines.h"

namespace qv {

// Scans the defines in order; the returned pointer points into record and must not outlive it.
const std::string* defineOf(const qz::ConfigRecord& record, std::string_view name)
{
    for (const auto& [key, value] : record.define) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

}  // namespace qv
