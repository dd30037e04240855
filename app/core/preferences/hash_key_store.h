// The key store: the values of the HashKey keys in the box "hashtable", each stored under the
// key's name and read as the key's default while the box has none.
#pragma once

#include "core/boxes/box.h"
#include "core/preferences/hash_key.h"

#include <memory>
#include <utility>
#include <vector>

namespace qv {

class HashKeyStore {
public:
    explicit HashKeyStore(std::shared_ptr<Box> box) : m_box(std::move(box)) {}

    Box& box() const { return *m_box; }

    // The value stored under the key's name, else the key's default.
    QJsonValue read(HashKey key) const;
    // Each answers true when the change was written.
    bool write(HashKey key, const QJsonValue& value);
    bool remove(HashKey key);

private:
    std::shared_ptr<Box> m_box;
};

using PreferenceEntries = std::vector<std::pair<HashKey, QJsonValue>>;

// Writes each entry, in order, as a one-entry write under the key's name. A failed write is not
// reported.
void putPreferenceEntries(Box& store, const PreferenceEntries& entries);

}  // namespace qv
