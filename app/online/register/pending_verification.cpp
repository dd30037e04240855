/*
 * Reads, writes and removes the three key-store entries of a pending e-mail verification. A write
 * copies the answer item's "id" and "expried" values as they are. A read turns an id that is not a
 * JSON number into 0, which the struct treats as no record.
 */
#include "online/register/pending_verification.h"

#include "core/preferences/hash_key_store.h"

namespace qv {

PendingVerification readPendingVerification(const HashKeyStore& store)
{
    const QJsonValue id = store.read(HashKey::evcId);
    return {id.isDouble() ? id.toInteger() : 0, store.read(HashKey::evcEmail).toString(),
            store.read(HashKey::evcExpired).toString()};
}

void storePendingVerification(HashKeyStore& store, const QJsonObject& item, const QString& email)
{
    store.write(HashKey::evcId, item.value(QStringLiteral("id")));
    store.write(HashKey::evcEmail, email);
    store.write(HashKey::evcExpired, item.value(QStringLiteral("expried")));
}

void clearPendingVerification(HashKeyStore& store)
{
    for (HashKey key : {HashKey::evcId, HashKey::evcEmail, HashKey::evcExpired})
        store.remove(key);
}

}  // namespace qv
