#include "core/app_config/app_dirs.h"

#include "core/app_config/native_path.h"
#include "core/app_config/owner_only.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <system_error>

namespace qv {

namespace {

// True when a directory is at the path. An answer other than "nothing there" is an error.
bool directoryExists(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error && status.type() != std::filesystem::file_type::not_found)
        throw std::filesystem::filesystem_error("Exists failed", path, error);
    return std::filesystem::is_directory(status);
}

// Creates the directory with its missing parents; something else in its place is an error. The
// application's data folders are for their owner only, also when an older run left them open.
void ensureDirectory(const QString& path, bool ownerOnly)
{
    const std::filesystem::path native = nativePath(path);
    const bool exists = directoryExists(native);
    if (ownerOnly)
        makeOwnerOnlyDirectory(path);  // creates it when missing, restricts it either way
    else if (!exists)
        std::filesystem::create_directories(native);
}

QString joined(const QString& base, const QString& name)
{
    return QDir::toNativeSeparators(QDir(base).filePath(name));
}

struct Recorded {
    const char* name;
    LateField<QString>* field;
};

// Creates each named directory below `base` in order, then records the paths of those in
// `recorded`. Nothing is recorded unless every directory exists, so a failure leaves the fields
// as they were; the directories made before it stay.
void createBelow(const QString& base, const QStringList& names, bool ownerOnly,
                 std::initializer_list<Recorded> recorded)
{
    for (const QString& name : names)
        ensureDirectory(joined(base, name), ownerOnly);
    for (const QString& name : names) {
        for (const Recorded& entry : recorded) {
            if (name == QLatin1String(entry.name))
                *entry.field = joined(base, name);
        }
    }
}

}  // namespace

void initAppDirs(AppConfig& config, const DirectoryProvider& directories, bool isDesktop)
{
    config.isDesktop = isDesktop;
    config.linuxSandbox = false;
    config.tempDir = directories.temporaryDir();
    config.downloadsDir = directories.downloadsDir().value_or(QString());

    const std::optional<QString> support = directories.applicationSupportDir();
    if (!support)
        throw std::runtime_error("Unable to get application support directory");
    initAppDataDir(config, joined(*support, kAppFolderName), config.dataDirNames);

    const std::optional<QString> documents = directories.documentsDir();
    if (!documents)
        throw std::runtime_error("Unable to get application documents directory");
    initAppDocumentDir(config, joined(*documents, kAppFolderName), config.configDirNames, true);
}

void initAppDataDir(AppConfig& config, const QString& directory, const QStringList& names)
{
    ensureDirectory(directory, true);
    createBelow(directory, names, true, {{"mdbfile", &config.mdbfileDir}, {"resource", &config.resourceDir}});
    // Files an older run left readable by others (preferences, box stores) are closed too.
    restrictTreeToOwner(directory);
    config.dataBaseDir = QDir::toNativeSeparators(directory);
}

void initAppDocumentDir(AppConfig& config, const QString& directory, const QStringList& names,
                        std::optional<bool> exists)
{
    if (!exists)
        ensureDirectory(directory, false);
    createBelow(directory, names, false, {{"jobfile", &config.jobfileDir}, {"joblogs", &config.joblogsDir}});
    config.documentsBaseDir = QDir::toNativeSeparators(directory);
}

}  // namespace qv
