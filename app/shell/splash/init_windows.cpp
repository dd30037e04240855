/*
 * Adds the Explorer context-menu entry on Windows through the system registry tool. initWindows
 * queries the key asynchronously; when the query fails, addMissingEntry builds the template values
 * from the executable path and renders install.reg into a fresh temporary directory, and
 * importRendered runs the import. Each callback holds a QPointer to the installer, so an answer
 * arriving after it is destroyed logs nothing. The import callback shares ownership of the
 * temporary directory, so the directory is removed only after the import has answered.
 */
#include "shell/splash/init_windows.h"

#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "online/tool_install/reg_commands.h"
#include "platform/platform_services.h"
#include "shell/splash/asset_installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <memory>

namespace qv {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// "<what>:<ok>, code:<exit code>, stdout:<output>, stderr:<error>".
QString regEntry(const QString& what, const RegResult& result)
{
    // Example: a successful import with exit code 0 and empty error output gives "...success:true,
    // code:0, stdout:<output>, stderr:".
    return what + boolText(result.ok) + QStringLiteral(", code:") + QString::number(result.exitCode) +
           QStringLiteral(", stdout:") + result.standardOutput + QStringLiteral(", stderr:") + result.standardError;
}

void importRendered(AssetInstaller& installer, const QString& file, std::shared_ptr<QTemporaryDir> directory)
{
    PlatformServices& platform = installer.services().platform;
    // The QPointer turns null when the installer is destroyed, which the callback checks before
    // touching the logger.
    QPointer<AssetInstaller> alive(&installer);
    regImport(*platform.registry, *platform.programRunner, file, [alive, directory](const RegResult& result) {
        if (alive)
            alive->services().logger.debug(regEntry(QStringLiteral("initWindows, regKeyImport, success:"), result));
        // `directory` goes with this callback, and the rendered file with it.
    });
}

void addMissingEntry(AssetInstaller& installer)
{
    const AppServices& services = installer.services();
    const QString executable = services.appConfig.executable();
    const std::optional<qz::VariableMap> values = regTemplateValues(executable);
    if (!values) {
        services.logger.debug(QStringLiteral("initWindows, executable path holds a double quote, not registered: ") +
                              executable);
        return;
    }
    // QTemporaryDir replaces the XXXXXX part with random characters, giving a new directory per
    // run under the system temporary path.
    const QString pattern = QDir(QDir::tempPath()).filePath(QStringLiteral("quarvello-XXXXXX"));
    auto directory = std::make_shared<QTemporaryDir>(pattern);
    if (!directory->isValid()) {
        services.logger.debug(QStringLiteral("initWindows, cannot make a private directory: ") +
                              directory->errorString());
        return;
    }
    const QString templatePath = QDir(services.appConfig.resourceDir()).filePath(QStringLiteral("install.reg"));
    const QString rendered =
        renderRegTemplate(templatePath, QStringLiteral("shortcut-install.reg"), directory->path(), *values);
    // When rendering fails nothing is imported and no entry is written; the temporary directory is
    // removed as `directory` goes out of scope.
    if (!rendered.isEmpty())
        importRendered(installer, rendered, std::move(directory));
}

}  // namespace

std::optional<qz::VariableMap> regTemplateValues(const QString& executable)
{
    if (executable.contains(QLatin1Char('"')))
        return std::nullopt;
    QString escaped = executable;
    // Example: C:\Q\q.exe becomes C:\\Q\\q.exe, the form a .reg string needs.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return qz::VariableMap{{"appName", "Quarvello"}, {"executable", escaped.toStdString()}, {"action", "idle"}};
}

QString renderRegTemplate(const QString& templatePath, const QString& outputName, const QString& directory,
                          const qz::VariableMap& values)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const std::string text = qz::expandVariables(source.readAll().toStdString(), values);
    const QString output = QDir(directory).filePath(outputName);
    QSaveFile file(output);
    // WriteBom makes the encoder put the byte-order mark before the first text it encodes.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = utf16(QString::fromStdString(text));
    // QSaveFile writes to a temporary file and replaces the output only on commit, so a failed
    // write leaves no partial file at the output path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return output;
}

void initWindows(AssetInstaller& installer)
{
    PlatformServices& platform = installer.services().platform;
    AppLogger& logger = installer.services().logger;
    // Either tool may be absent from the platform services; without both, no query is run.
    if (!platform.registry || !platform.programRunner) {
        logger.debug(QStringLiteral("initWindows, no registry tools"));
        return;
    }
    QPointer<AssetInstaller> alive(&installer);
    regQuery(*platform.registry, *platform.programRunner, kShellMenuKey, [alive](const RegResult& result) {
        if (!alive)
            return;
        alive->services().logger.debug(regEntry(QStringLiteral("initWindows, regKeyExist, exist:"), result));
        // Any failed query, such as reg's exit code 1 for a missing key, is taken to mean the
        // entry is absent.
        if (!result.ok)
            addMissingEntry(*alive);
    });
}

}  // namespace qv
