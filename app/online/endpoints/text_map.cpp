#include "online/endpoints/text_map.h"

namespace qv {

std::optional<QString> valueOf(const TextMap& map, const QString& key)
{
    for (const auto& [name, value] : map) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

}  // namespace qv
