// The one record of where the application keeps its files and what it knows about the machine.
// Start-up fills it step by step; every field but the two lists of directory names starts unset,
// and reading a field before its step has run throws UnsetFieldError with the field's name.
#pragma once

#include "core/app_config/late_field.h"
#include "platform/device_info/info_map.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace qv {

struct AppConfig {
    // The document directories below documentsBaseDir and the data directories below dataBaseDir.
    const QStringList configDirNames{"jobfile", "joblogs", "mirror", "archive", "unarchive"};
    const QStringList dataDirNames{"mdbfile", "resource"};

    LateField<QString> documentsBaseDir{"AppConfig.documentsBaseDir"};
    LateField<QString> tempDir{"AppConfig.tempDir"};
    LateField<QString> downloadsDir{"AppConfig.downloadsDir"};  // "" when the user has none
    LateField<QString> dataBaseDir{"AppConfig.dataBaseDir"};
    LateField<QString> mdbfileDir{"AppConfig.mdbfileDir"};  // the box stores
    LateField<QString> resourceDir{"AppConfig.resourceDir"};
    LateField<QString> jobfileDir{"AppConfig.jobfileDir"};
    LateField<QString> joblogsDir{"AppConfig.joblogsDir"};
    LateField<InfoMap> deviceInfo{"AppConfig.deviceInfo"};
    LateField<InfoMap> packageInfo{"AppConfig.packageInfo"};
    LateField<QMap<QString, QString>> toolPaths{"AppConfig.toolPaths"};  // tool name to its full path
    LateField<QString> homeBinDir{"AppConfig.homeBinDir"};
    LateField<QString> executable{"AppConfig.executable"};
    LateField<QString> os{"AppConfig.os"};
    LateField<QString> arch{"AppConfig.arch"};  // "x64", "x86" or "arm64"
    LateField<QString> version{"AppConfig.version"};
    LateField<QString> deviceId{"AppConfig.deviceId"};
    LateField<bool> isDesktop{"AppConfig.isDesktop"};
    LateField<bool> linuxSandbox{"AppConfig.linuxSandbox"};
};

}  // namespace qv
