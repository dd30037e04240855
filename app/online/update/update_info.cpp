/*
 * Turns the metadata's JSON object into UpdateInfo and matches package names against it.
 */
#include "online/update/update_info.h"

namespace qv {

namespace {

std::optional<QString> textOf(const QJsonObject& json, const char* name)
{
    const QJsonValue value = json.value(QLatin1String(name));
    // Absent members, null and numbers all give nullopt, so a numeric version such as 7 leaves its
    // field empty.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

}  // namespace

UpdateInfo UpdateInfo::fromJson(const QJsonObject& json)
{
    // The braces follow the struct's field order, so a reordered field would take another member's
    // text.
    return {textOf(json, "app_name"),        textOf(json, "new_app_version"), textOf(json, "new_app_code"),
            textOf(json, "android_package"), textOf(json, "ios_package"),     textOf(json, "windows_package"),
            textOf(json, "linux_package"),   textOf(json, "macos_package"),   textOf(json, "web_package"),
            textOf(json, "ios_app_id")};
}

bool UpdateInfo::namesPackage(const QString& packageName) const
{
    for (const std::optional<QString>* name :
         {&android_package, &ios_package, &windows_package, &linux_package, &macos_package, &web_package}) {
        if (*name && **name == packageName)
            return true;
    }
    return false;
}

UpdateInfoHolder& updateInfoHolder()
{
    // Created on first call and shared by every caller afterwards.
    static UpdateInfoHolder holder;
    return holder;
}

}  // namespace qv
