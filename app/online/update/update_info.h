// What the maker's metadata says about the latest version: read from its "version" section, with
// the version and code of the running system put under new_app_version and new_app_code.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace qv {

struct UpdateInfo {
    std::optional<QString> app_name;
    std::optional<QString> new_app_version;  // the build number, "7"
    std::optional<QString> new_app_code;     // the version users see, "1.2.0"
    std::optional<QString> android_package;
    std::optional<QString> ios_package;
    std::optional<QString> windows_package;
    std::optional<QString> linux_package;
    std::optional<QString> macos_package;
    std::optional<QString> web_package;
    std::optional<QString> ios_app_id;

    // Each field from the member of its name; a member that is absent, null or not a text leaves
    // the field empty.
    static UpdateInfo fromJson(const QJsonObject& json);

    // True when `packageName` is one of the six package names.
    bool namesPackage(const QString& packageName) const;
};

// The last UpdateInfo read in this run.
struct UpdateInfoHolder {
    std::optional<UpdateInfo> info;
};

// The one holder of the run.
UpdateInfoHolder& updateInfoHolder();

}  // namespace qv
