#include "online/endpoints/text_pairs.h"

namespace qv {

std::optional<QString> valueOf(const TextPairs& map, const QString& key)
{
    for (const auto& [name, value] : map) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

}  // namespace qv
