// What the settings landing page shows of the stored settings: the key-store values it lists, their
// labels, and the labels of its menu in both languages.
#pragma once

#include "core/l10n/menu_tool.h"
#include "core/preferences/hash_key.h"

#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

namespace qv {

class AppLocalizations;
class HashKeyStore;

using ShownPreferences = std::vector<std::pair<QString, QString>>;

// The keys shown, in order.
inline constexpr HashKey kShownPreferenceKeys[] = {HashKey::prefsLang,       HashKey::prefsFont,
                                                   HashKey::prefsNightLight, HashKey::prefsProxyOn,
                                                   HashKey::prefsEmailNotif, HashKey::prefsPlugins};

// A key-store value as text: texts as they are, booleans "true"/"false", numbers in digits.
QString hashValueText(const QJsonValue& value);

// prefsLang, prefsFont, prefsNightLight, prefsProxyOn, prefsEmailNotif and prefsPlugins by name, in
// that order, each the stored value or the key's default, as text.
ShownPreferences readShownPreferences(const HashKeyStore& store);

// The label of a shown key by its name ("prefsLang" is "language"); "other" for any other name.
// The same in both languages.
QString preferenceKeyLabel(const QString& keyName);

// The items of the landing page's menu, in order: the menu items of the "/setting" routes in the
// route table's order, then help.
std::vector<MenuTool> settingsMenuItems();

// The landing page's label of a menu item by its name, in the language of `texts`: the name itself
// in English, "系统", "监控", ... in Chinese (a route's item has its label in the route table);
// "other" ("其他") for a name the menu does not know.
QString settingsMenuLabel(const AppLocalizations& texts, const QString& name);

}  // namespace qv
