/*
 * Creates the application's preference items, each binding a key from prefkeys and a default to a
 * store, and reads or writes an item's text through that store.
 */
#include "core/preferences/pref_item.h"

#include "core/preferences/pref_keys.h"

namespace qv {

PrefItem PrefItem::themeModeName(PreferenceStore& store)
{
    return PrefItem({store, prefkeys::themeModeName, QStringLiteral("system")});
}

PrefItem PrefItem::localeName(PreferenceStore& store)
{
    return PrefItem({store, prefkeys::localeName, QStringLiteral("en_US")});
}

PrefItem PrefItem::plugins(PreferenceStore& store)
{
    return PrefItem({store, prefkeys::plugins, QString()});
}

PrefItem PrefItem::matedata(PreferenceStore& store)
{
    return PrefItem({store, prefkeys::matedata, QString()});
}

QString readPreference(const PrefItem& item)
{
    const PrefKey& key = item.prefKey();
    // A stored empty text is returned as it is; the default applies only when the key holds
    // nothing.
    return key.store().readText(key.key()).value_or(key.defaultValue());
}

bool writePreference(const PrefItem& item, const QString& text)
{
    const PrefKey& key = item.prefKey();
    return key.store().writeText(key.key(), text);
}

}  // namespace qv
