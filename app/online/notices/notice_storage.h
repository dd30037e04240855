// Where the notices' do-not-disturb memo and the downloaded metadata text are kept: the memo as JSON
// under a preference key, the metadata under "matedata".
#pragma once

#include "core/preferences/pref_item.h"

#include <QString>

namespace qv {

class PreferenceStore;

struct NoticeMemo {
    QString id;
    bool isDnd = false;
    QString dndItemTitle;
    QString dndItemText;
    QString dndExpried;  // ISO-8601 local date and time; the stored member keeps this spelling
    bool operator==(const NoticeMemo&) const = default;
};

// {"id":...,"isDnd":...,"dndItemTitle":...,"dndItemText":...,"dndExpried":...}, members in this order.
QString noticeMemoJson(const NoticeMemo& memo);

// The memo under a preference key; the empty memo unless the text is an object with the five
// members of the right types.
class NoticeMemoStore {
public:
    NoticeMemoStore(PreferenceStore& prefs, QString key) : m_prefs(&prefs), m_key(std::move(key)) {}

    const QString& key() const { return m_key; }
    NoticeMemo read() const;
    // True when the store accepted it.
    bool write(const NoticeMemo& memo);

private:
    PreferenceStore* m_prefs;
    QString m_key;
};

// The notices' memo as the pages reach it; its store is set to a key before every read or write.
class NoticeRepository {
public:
    explicit NoticeRepository(PreferenceStore& prefs) : m_prefs(prefs), m_store(prefs, QStringLiteral("notif")) {}

    void setStoreKey(const QString& key) { m_store = NoticeMemoStore(m_prefs, key); }
    NoticeMemoStore& store() { return m_store; }

private:
    PreferenceStore& m_prefs;
    NoticeMemoStore m_store;
};

// The metadata text as last downloaded ("" by default).
class MetadataStore {
public:
    explicit MetadataStore(PreferenceStore& prefs) : m_item(PrefItem::matedata(prefs)) {}

    QString read() const { return readPreference(m_item); }
    bool write(const QString& text) { return writePreference(m_item, text); }

private:
    PrefItem m_item;
};

}  // namespace qv
