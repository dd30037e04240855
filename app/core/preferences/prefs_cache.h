// One cached text in the preference store with an expiry ten days after it was saved. The text is
// kept under "<keyName>_data" and the expiry, as local ISO-8601 time with milliseconds, under
// "<keyName>_expiration". Every operation writes one trace line to the developer log and catches
// its own failures: the caller sees false or none.
#pragma once

#include "core/base/clock.h"
#include "core/preferences/debug_log.h"
#include "core/preferences/preference_store.h"

#include <QString>

#include <optional>

namespace qv {

class PrefsCache {
public:
    PrefsCache(PreferenceStore& store, QString keyName, const Clock& clock, DebugLog log);

    const QString& keyName() const { return m_keyName; }
    const QString& dataKey() const { return m_dataKey; }
    const QString& expirationKey() const { return m_expirationKey; }

    // Stores the text with an expiry ten days from now; true when the expiry was stored.
    bool saveDataWithExpiration(const QString& text);
    // The stored text while it has not expired (an expiry equal to now has not); an expired entry
    // is removed.
    std::optional<QString> getDataIfNotExpired();
    // Removes the text and its expiry; true when the expiry was removed.
    bool clearData();

private:
    void trace(const char* operation, const QString& outcome) const;

    PreferenceStore* m_store;
    QString m_keyName;
    QString m_dataKey;
    QString m_expirationKey;
    const Clock* m_clock;
    DebugLog m_log;
};

}  // namespace qv
