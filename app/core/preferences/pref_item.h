// One preference text with its default (PrefKey) and the item that reads and writes it (PrefItem).
// Items are cheap and hold no state beyond their fields, so two items for one key always agree.
#pragma once

#include "core/preferences/preference_store.h"

#include <QString>

namespace qv {

class PrefKey {
public:
    PrefKey(PreferenceStore& store, QString key, QString defaultValue)
        : m_store(&store), m_key(std::move(key)), m_default(std::move(defaultValue))
    {
    }

    PreferenceStore& store() const { return *m_store; }
    const QString& key() const { return m_key; }
    // Returned when nothing is stored under the key.
    const QString& defaultValue() const { return m_default; }

private:
    PreferenceStore* m_store;
    QString m_key;
    QString m_default;
};

class PrefItem {
public:
    explicit PrefItem(PrefKey key) : m_key(std::move(key)) {}

    const PrefKey& prefKey() const { return m_key; }

    // The items the application reads through this pair, each with its own key and default.
    static PrefItem themeModeName(PreferenceStore& store);  // default "system"
    static PrefItem localeName(PreferenceStore& store);     // default "en_US"
    static PrefItem plugins(PreferenceStore& store);        // default ""
    static PrefItem matedata(PreferenceStore& store);       // default ""

private:
    PrefKey m_key;
};

// The default of the sign-in token; the token itself is only read through the protecting reader.
inline const QString kAuthTokenDefault;

// The text stored under the item's key, else its default.
QString readPreference(const PrefItem& item);

// Stores the text under the item's key; true when the store accepted it.
bool writePreference(const PrefItem& item, const QString& text);

}  // namespace qv
