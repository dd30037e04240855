/*
 * Caches one text in the preference store under keyName_data, with its expiry under
 * keyName_expiration, and traces each step to the log when one is given. Saving stamps an expiry
 * ten days past the clock's now; reading checks that stamp first and clears both entries once it
 * has passed.
 */
#include "core/preferences/prefs_cache.h"

namespace qv {

namespace {

// Counted in microseconds and divided by 1000 before addMSecs: 864,000,000,000 µs is 864,000,000
// ms, which is ten days.
constexpr qint64 kExpiryMicroseconds = 864'000'000'000;  // ten days

const QString kStoreWriteFailed = QStringLiteral("the preference store could not be written");

}  // namespace

PrefsCache::PrefsCache(PreferenceStore& store, QString keyName, const Clock& clock, DebugLog log)
    : m_store(&store), m_keyName(std::move(keyName)), m_dataKey(m_keyName + QStringLiteral("_data")),
      m_expirationKey(m_keyName + QStringLiteral("_expiration")), m_clock(&clock), m_log(std::move(log))
{
}

void PrefsCache::trace(const char* operation, const QString& outcome) const
{
    if (m_log)
        m_log(QStringLiteral("PrefsCache.%1, keyName:%2; \n    %3").arg(QLatin1String(operation), m_keyName, outcome));
}

bool PrefsCache::saveDataWithExpiration(const QString& text)
{
    // Traced before the writes, so a failed save logs this line and then the error.
    trace("saveDataWithExpiration", QStringLiteral("Data saved to the preference store."));
    const QDateTime expiry = m_clock->now().addMSecs(kExpiryMicroseconds / 1000);
    // Both writes are tried even when the first fails, so the data and its expiry can end up out
    // of step.
    const bool dataWritten = m_store->writeText(m_dataKey, text);
    const bool expiryWritten = m_store->writeText(m_expirationKey, expiry.toString(Qt::ISODateWithMs));
    if (!dataWritten || !expiryWritten) {
        trace("saveDataWithExpiration", QStringLiteral("Error saving data: ") + kStoreWriteFailed);
        return false;
    }
    return true;
}

std::optional<QString> PrefsCache::getDataIfNotExpired()
{
    const std::optional<QString> expiryText = m_store->readText(m_expirationKey);
    if (!expiryText) {
        trace("getDataIfNotExpired", QStringLiteral("No data or expiration time found in the preference store."));
        return std::nullopt;
    }
    // Expects the ISO text with milliseconds that saveDataWithExpiration writes; any other text
    // counts as no data but stays stored.
    const QDateTime expiry = QDateTime::fromString(*expiryText, Qt::ISODateWithMs);
    if (!expiry.isValid()) {
        trace("getDataIfNotExpired",
              QStringLiteral("Error retrieving data: invalid expiration time \"%1\"").arg(*expiryText));
        return std::nullopt;
    }
    // An expiry equal to now still counts as fresh.
    if (expiry < m_clock->now()) {
        trace("getDataIfNotExpired", QStringLiteral("Data has expired and was removed from the preference store."));
        clearData();
        return std::nullopt;
    }
    trace("getDataIfNotExpired", QStringLiteral("Data has not expired."));
    // Can still be none when the expiry entry exists but the data entry does not.
    return m_store->readText(m_dataKey);
}

bool PrefsCache::clearData()
{
    trace("clearData", QStringLiteral("Data cleared from the preference store."));
    const bool dataRemoved = m_store->remove(m_dataKey);
    const bool expiryRemoved = m_store->remove(m_expirationKey);
    if (!dataRemoved || !expiryRemoved) {
        trace("clearData", QStringLiteral("Error clearing data: ") + kStoreWriteFailed);
        return false;
    }
    return true;
}

}  // namespace qv
