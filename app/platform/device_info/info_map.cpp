/*
 * Looks keys up one by one; of duplicate keys, the first entry is returned.
 */
#include "platform/device_info/info_map.h"

namespace qv {

const QVariant* findInfo(const InfoMap& map, const QString& key)
{
    for (const InfoEntry& entry : map) {
        if (entry.key == key)
            return &entry.value;
    }
    return nullptr;
}

}  // namespace qv
