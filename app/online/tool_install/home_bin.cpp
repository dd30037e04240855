/*
 * Chooses and prepares the user bin directory for installed tools, with initHomeBin driving the
 * steps. findHomeBin creates ~/bin and ~/.local/bin and looks for either on PATH. When neither is
 * there, addDirToUserPath puts ~/.local/bin on the user's PATH through the registry, or without
 * one only advises logging in again. Messages gather in the installer's collector and reach the
 * log as one debug entry. PATH entries are compared with the two directories by filesystem
 * identity, not by text.
 */
#include "online/tool_install/home_bin.h"

#include "core/logger/app_logger.h"
#include "engine/loggers/visible_text.h"
#include "engine/platform/home_path.h"
#include "platform/registry/registry_tools.h"
#include "platform/registry/user_path_editor.h"

#include <QDir>

#include <filesystem>

namespace qv {
namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString& text)
{
    return fs::path(text.toStdU16String());
}

bool sameDirectory(const fs::path& entry, const fs::path& directory)
{
    std::error_code error;
    // The error_code overload does not throw; an entry that cannot be compared, such as one that
    // does not exist, counts as a different directory.
    return fs::equivalent(entry, directory, error) && !error;
}

QString binDir(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("bin"));
}

QString localBinDir(const QString& home)
{
    return QDir(home).filePath(QStringLiteral(".local/bin"));
}

// The installer's own texts may hold line breaks of their own: each of their lines is a line.
void writeLine(qz::ConsoleBufferLogger& collector, const QString& line)
{
    // Each piece becomes its own collector line, so the "e, addPathToSystem\n" text below is
    // logged as two lines.
    qz::forEachLine(line.toStdString(), [&collector](std::string_view piece) { collector.writeLine(piece); });
}

}  // namespace

HomeBinSearch findHomeBin(const HomeBinInstaller& installer, const std::string& pathValue, const PathSearchRules& rules)
{
    const QString bin = binDir(installer.home);
    const QString localBin = localBinDir(installer.home);
    // Both are created up front since fs::equivalent can only match directories that exist; mkpath
    // results are not checked.
    QDir().mkpath(bin);
    QDir().mkpath(localBin);
    // Within one entry ~/.local/bin is tried first, but PATH order decides across entries: PATH
    // "~/bin:~/.local/bin" gives ~/bin.
    for (const std::string& entry : splitPathList(pathValue, rules.listSeparator)) {
        if (sameDirectory(entry, toPath(localBin)))
            return {true, QDir::toNativeSeparators(localBin)};
        if (sameDirectory(entry, toPath(bin)))
            return {true, QDir::toNativeSeparators(bin)};
    }
    return {false, QDir::toNativeSeparators(localBin)};
}

HomeBinSetup hostHomeBinSetup(RegistryTools* registry, const qz::VariableMap& environment)
{
    return {QString::fromStdString(qz::homeDirectory(environment)), variableValue(environment, "PATH"),
            hostSearchRules(environment), registry};
}

bool addDirToUserPath(HomeBinInstaller& installer, const QString& directory, const HomeBinSetup& setup)
{
    // Already on PATH by identity, so nothing is written and nothing is collected.
    for (const std::string& entry : splitPathList(setup.pathValue, setup.rules.listSeparator)) {
        if (sameDirectory(entry, toPath(directory)))
            return true;
    }
    if (!setup.registry) {
        writeLine(installer.collector, QStringLiteral("w, restart your terminal or relogin take effect."));
        return true;
    }
    // The native form, with backslashes on Windows, is stored; a RegistryError raised here reaches
    // initHomeBin's catch.
    addToUserPath(setup.registry->userEnvironment(), QDir::toNativeSeparators(directory).toStdString());
    writeLine(installer.collector, QStringLiteral("i, complete. Successfully added `%1` to PATH.").arg(directory));
    writeLine(installer.collector, QStringLiteral("w, restart your terminal or relogin take effect."));
    return true;
}

QString initHomeBin(const HomeBinSetup& setup, AppLogger& logger)
{
    if (setup.home.isEmpty())
        return {};
    HomeBinInstaller installer;
    installer.home = setup.home;
    const HomeBinSearch search = findHomeBin(installer, setup.pathValue, setup.rules);
    // A directory found on PATH is returned without touching the user's PATH or the collector.
    if (search.found) {
        logger.debug(QStringLiteral("initHomeBin, exist %1, exist.").arg(search.directory));
        return search.directory;
    }
    bool added = false;
    // A throw leaves `added` false, so the result is empty and the exception text goes into the
    // collected output instead of escaping.
    try {
        added = addDirToUserPath(installer, search.directory, setup);
    } catch (const std::exception& error) {
        writeLine(installer.collector,
                  QStringLiteral("e, addPathToSystem\n, %1, ").arg(QString::fromStdString(error.what())));
    }
    const QString output = QString::fromStdString(installer.collector.contents());
    // Cleared after reading so the logged text is taken once; the installer is local to this call
    // anyway.
    installer.collector.clear();
    logger.debug(QStringLiteral("initHomeBin, output:\n%1.").arg(output));
    return added ? search.directory : QString();
}

}  // namespace qv
