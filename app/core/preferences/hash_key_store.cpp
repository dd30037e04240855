/*
 * Reads and writes HashKey values in a Box under each key's name; a read returns the key's default
 * when the box holds nothing under it.
 */
#include "core/preferences/hash_key_store.h"

namespace qv {

QJsonValue HashKeyStore::read(HashKey key) const
{
    return m_box->get(hashKeyName(key)).value_or(hashKeyDefault(key));
}

bool HashKeyStore::write(HashKey key, const QJsonValue& value)
{
    return m_box->put(hashKeyName(key), value);
}

bool HashKeyStore::remove(HashKey key)
{
    return m_box->remove(hashKeyName(key));
}

void putPreferenceEntries(Box& store, const PreferenceEntries& entries)
{
    for (const auto& [key, value] : entries)
        store.putAll({{hashKeyName(key), value}});
}

}  // namespace qv
