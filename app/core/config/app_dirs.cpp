/*
 * Fills AppConfig's directory fields from a DirectoryProvider: temp and downloads paths are taken
 * as given, and the application folder below the support and documents directories gets its named
 * subdirectories created. initAppDirs calls initAppDataDir and then initAppDocumentDir; each
 * creates its names in order and records the paths of "mdbfile", "resource", "jobfile" and
 * "joblogs" in their LateFields. A missing support or documents directory throws
 * std::runtime_error, and a path that cannot be made a directory throws
 * std::filesystem::filesystem_error.
 */
#include "core/config/app_dirs.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <system_error>

namespace qv {

namespace {

std::filesystem::path nativePath(const QString& path)
{
#ifdef _WIN32
    // A wide string on Windows keeps characters outside the local code page; elsewhere
    // QFile::encodeName gives the local 8-bit file name.
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// True when a directory is at the path. An answer other than "nothing there" is an error.
bool directoryExists(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // With an error_code, a missing path sets the error too; that one means false, and only other
    // failures throw.
    if (error && status.type() != std::filesystem::file_type::not_found)
        throw std::filesystem::filesystem_error("Exists failed", path, error);
    return std::filesystem::is_directory(status);
}

// Creates the directory with its missing parents; something else in its place is an error.
void ensureDirectory(const QString& path)
{
    const std::filesystem::path native = nativePath(path);
    if (!directoryExists(native))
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

// Creates each named directory below `base` in order, recording the path of those in `recorded`
// before its directory is handled.
void createBelow(const QString& base, const QStringList& names, std::initializer_list<Recorded> recorded)
{
    for (const QString& name : names) {
        const QString path = joined(base, name);
        for (const Recorded& entry : recorded) {
            // A name with no entry is still created but recorded nowhere; recording comes before
            // creation, so the field is set even when creation then throws.
            if (name == QLatin1String(entry.name))
                *entry.field = path;
        }
        ensureDirectory(path);
    }
}

}  // namespace

void initAppDirs(AppConfig& config, const DirectoryProvider& directories, bool isDesktop)
{
    config.isDesktop = isDesktop;
    config.linuxSandbox = false;
    config.tempDir = directories.temporaryDir();
    // No downloads directory leaves the field empty.
    config.downloadsDir = directories.downloadsDir().value_or(QString());

    const std::optional<QString> support = directories.applicationSupportDir();
    if (!support)
        throw std::runtime_error("Unable to get application support directory");
    initAppDataDir(config, joined(*support, kAppFolderName), config.dataDirNames);

    const std::optional<QString> documents = directories.documentsDir();
    if (!documents)
        throw std::runtime_error("Unable to get application documents directory");
    // Passing true skips creating the base here; createBelow's create_directories still makes it
    // as a parent of the first name.
    initAppDocumentDir(config, joined(*documents, kAppFolderName), config.configDirNames, true);
}

void initAppDataDir(AppConfig& config, const QString& directory, const QStringList& names)
{
    config.dataBaseDir = QDir::toNativeSeparators(directory);
    createBelow(directory, names, {{"mdbfile", &config.mdbfileDir}, {"resource", &config.resourceDir}});
}

void initAppDocumentDir(AppConfig& config, const QString& directory, const QStringList& names,
                        std::optional<bool> exists)
{
    // Only an empty optional creates the base: false counts as a value and skips it just like
    // true.
    if (!exists)
        ensureDirectory(directory);
    config.documentsBaseDir = QDir::toNativeSeparators(directory);
    createBelow(directory, names, {{"jobfile", &config.jobfileDir}, {"joblogs", &config.joblogsDir}});
}

}  // namespace qv
