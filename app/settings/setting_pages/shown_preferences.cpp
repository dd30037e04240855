/*
 * Turns the key-store values and the route table into what the settings landing page shows.
 * readShownPreferences pairs each listed key's name with hashValueText of its value, and
 * preferenceKeyLabel names those keys. settingsMenuItems and settingsMenuLabel build the menu from
 * the "/setting" routes plus help. The label tables below are searched in order, and a name absent
 * from them falls to "other".
 */
#include "settings/setting_pages/shown_preferences.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/enum_names.h"
#include "core/preferences/hash_key_store.h"
#include "core/router/route_paths.h"
#include "core/router/route_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {

struct Label {
    const char* key;
    const char* text;
};

constexpr Label kKeyLabels[] = {
    {"prefsLang", "language"},       {"prefsFont", "fontfamily"}, {"prefsNightLight", "nightlight"},
    {"prefsUsageMode", "usagemode"}, {"prefsProxyOn", "proxyon"}, {"prefsEmailNotif", "emailnotif"},
    {"prefsPlugins", "plugins"},
};

// The menu names the label function knows beside the routes' items, with their Chinese labels.
constexpr Label kMenuLabelsZh[] = {
    {"help", "帮助"},
    {"proxies", "代理"},
    {"sendmail", "邮件"},
    {"logexpiration", "日志"},
};

}  // namespace

QString hashValueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // A whole number loses its fraction: 3.0 prints as "3", while 2.5 keeps "2.5".
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const auto whole = static_cast<qint64>(number);
        return static_cast<double>(whole) == number ? QString::number(whole) : QString::number(number);
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Objects leave the switch and are written as compact JSON after it, the same way arrays are
    // in the case above.
    case QJsonValue::Object:
        break;
    }
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

ShownPreferences readShownPreferences(const HashKeyStore& store)
{
    ShownPreferences shown;
    // One pair per key of kShownPreferenceKeys, so the page's rows keep that array's order.
    for (HashKey key : kShownPreferenceKeys)
        shown.emplace_back(hashKeyName(key), hashValueText(store.read(key)));
    return shown;
}

QString preferenceKeyLabel(const QString& keyName)
{
    for (const Label& label : kKeyLabels)
        if (keyName == QLatin1String(label.key))
            return QString::fromLatin1(label.text);
    return QStringLiteral("other");
}

std::vector<MenuTool> settingsMenuItems()
{
    std::vector<MenuTool> items;
    // Only direct children of the settings route that carry a menu item count; a child route
    // without one stays off the menu.
    for (const RouteSpec& route : routeTable())
        if (route.parent == routes::kSetting && route.menuItem)
            items.push_back(*route.menuItem);
    // Help is appended after the route items whatever the table holds, so it is always the last
    // item.
    items.push_back(MenuTool::help);
    return items;
}

QString settingsMenuLabel(const AppLocalizations& texts, const QString& name)
{
    // A route's item wins over the fallback table. The English text given to pick is always the
    // name itself, so only the Chinese label comes from a table.
    for (const RouteSpec& route : routeTable())
        if (route.parent == routes::kSetting && route.menuItem && name == enumNameText(*route.menuItem))
            return texts.pick(name, route.menuLabelZh);
    for (const Label& label : kMenuLabelsZh)
        if (name == QLatin1String(label.key))
            return texts.pick(name, QString::fromUtf8(label.text));
    // Any name found in neither the routes nor kMenuLabelsZh gets the shared "other" label.
    return texts.pick(QStringLiteral("other"), QStringLiteral("其他"));
}

}  // namespace qv
