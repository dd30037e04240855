/*
 * Builds the one ShortcutBloc from the configuration file in the home-expanded documents base, or
 * from the default record when no file is there. The file's qz_target_dir define may move the
 * documents base, and its HOME define replaces the HOME variable. Any failure on the way is logged
 * and replaced by the default record under the temporary directory. The record then gets the
 * application's os if it has none and is shared through an idle RunRequest.
 */
#include "work/quick_actions/create_shortcut_bloc.h"

#include "core/app_config/app_dirs.h"
#include "core/app_config/config_file_text.h"
#include "core/app_config/record_defines.h"
#include "core/logger/app_logger.h"
#include "engine/platform/home_path.h"
#include "work/quick_actions/default_shortcut_config.h"

#include <QDir>
#include <QFile>

namespace qv {

namespace {

const QString kProvider = QStringLiteral("ShortcutBloc provider");

std::string expandedHome(const std::string& path, const AppVariables& variables)
{
    // Only a leading "~" is expanded, against the HOME that `variables` holds now.
    if (!path.starts_with('~'))
        return path;
    return qz::expandHomePrefix(path, qz::homeDirectory(variables.values()));
}

// Through the bounded reader: a FIFO or a device in the file's place can neither hold the start
// nor fill the memory.
qz::ConfigRecord readConfigFile(const QString& path)
{
    return qz::ConfigRecord::fromYaml(readConfigText(path), path.toStdString());
}

}  // namespace

std::unique_ptr<ShortcutBloc> createShortcutBloc(AppConfig& config, AppLogger& logger, AppVariables& variables,
                                                 ConsoleHandle console, StateObserver* observer)
{
    std::string base = expandedHome(config.documentsBaseDir().toStdString(), variables);
    qz::ConfigRecord record;
    try {
        const QString file = QDir(QString::fromStdString(base)).filePath(QString::fromLatin1(kConfigFileName));
        record = QFile::exists(file) ? readConfigFile(file)
                                     : defaultShortcutConfig(base, qz::homeDirectory(variables.values()));
        const std::string* target = defineOf(record, "qz_target_dir");
        if (target && !target->empty()) {
            const std::string moved = expandedHome(*target, variables);
            // This may throw when the directories cannot be made, landing in the fallback below.
            // The record is kept as read from the old base.
            initAppDocumentDir(config, QString::fromStdString(moved), config.configDirNames);
            base = moved;
        }
    } catch (...) {
        logger.handle(std::current_exception(), {}, kProvider + QStringLiteral(", create"));
        // `base` keeps the value it had before the throw, so the debug line may name the documents
        // base rather than the temporary directory.
        record = defaultShortcutConfig(config.tempDir().toStdString(), qz::homeDirectory(variables.values()));
    }
    if (const std::string* home = defineOf(record, "HOME"); home && !home->empty())
        variables.set("HOME", expandedHome(*home, variables));
    logger.debug(kProvider + QStringLiteral(", create, pref usedir:") + QString::fromStdString(base));
    if (record.os.empty())
        record.os = config.os().toStdString();
    auto shared = std::make_shared<qz::ConfigRecord>(std::move(record));
    // The request gets its own copy of the console handle before `console` is moved into the bloc.
    RunRequest request(qz::PathAction::idle, shared, console);
    return std::make_unique<ShortcutBloc>(base, std::move(console), std::move(request), variables, observer);
}

}  // namespace qv
