#include "settings/prefs/prefs_file_actions.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/app_config/app_dirs.h"
#include "core/app_config/record_defines.h"
#include "core/context/app_variables.h"
#include "core/controls/snack_bar.h"
#include "core/logger/app_logger.h"
#include "core/router/router_app.h"
#include "engine/loggers/password_mask.h"
#include "engine/platform/home_path.h"
#include "online/notices/notice_dialog.h"
#include "platform/file_dialogs/file_dialogs.h"
#include "platform/platform_services.h"
#include "settings/prefs/config_file_io.h"

#include <QDir>
#include <QPointer>

#include <stdexcept>

namespace qv {

namespace {

// What failed on which path, naming the path once: the reader's and the parser's errors name it
// themselves ("config file <path> cannot be read", "<path>: invalid YAML ...").
QString failedOn(const QString& what, const QString& path, const QString& error)
{
    if (error.contains(path))
        return what + QLatin1Char(' ') + error;
    return what + path + QStringLiteral(", ") + error;
}

// The snack bar of a load or save that failed, shown over the page the application shows now.
QString failureText(const QString& what, const QString& path, const QString& error)
{
    return QStringLiteral("failure: ") + failedOn(what, path, error);
}

// A save or read that failed: the snack bar says so, and the error is thrown on the UI thread, so
// the guard logs it as uncaught, as every unexpected failure is.
[[noreturn]] void fail(RouterApp& root, const QString& what, const QString& path, const QString& error)
{
    root.messenger().showSnackBar(failureText(what, path, error));
    throw std::runtime_error(failedOn(what, path, error).toStdString());
}

QByteArray yamlData(qz::ConfigRecord& record)
{
    return QByteArray::fromStdString(record.toYaml());  // fills an empty os, ver and version
}

// The home directory of the application: its HOME when the user set one, else the one it was
// started with (its variables hold both; the root always gives them).
std::string appHome(const AppServices& services)
{
    if (!services.variables)
        throw std::logic_error("appHome: the application's variables are not set");
    return qz::homeDirectory(services.variables->values());
}

}  // namespace

QString suggestedSaveName(const QDateTime& now)
{
    return QStringLiteral("qz_") + now.toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + QStringLiteral(".yaml");
}

QString yamlPreviewMarkdown(const QString& yaml)
{
    return QStringLiteral("```yaml\n") + yaml + QStringLiteral("\n```\n");
}

void PrefsFileActions::saveDefaultConfig()
{
    const QDir documents(m_deps.context.services.appConfig.documentsBaseDir());
    const QString path = QDir::toNativeSeparators(documents.filePath(kDefaultConfigFileName));
    // The answer goes to the application, so that a failure shows after the page has gone too.
    QPointer<RouterApp> root(&m_deps.context.app());
    QPointer<QWidget> page(&m_deps.page);
    writeFileInBackground(path, yamlData(m_deps.record), root,
                          [root, page, mounted = m_deps.mounted, path](const QString& error) {
                              if (!error.isEmpty())
                                  fail(*root, QStringLiteral("saveTo:"), path, error);
                              // The page is still shown, so the application around it is too.
                              if (page && mounted())
                                  root->messenger().showSnackBar(QStringLiteral("saveTo:") + path);
                          });
}

void PrefsFileActions::saveConfigAs()
{
    const AppServices& services = m_deps.context.services;
    QPointer<RouterApp> root(&m_deps.context.app());
    if (!services.appConfig.isDesktop()) {
        services.logger.handle(
            std::make_exception_ptr(std::logic_error("choose a save location, only support desktop app.")), {});
        return;
    }
    FileDialogs* dialogs = services.platform.fileDialogs;
    if (!dialogs)
        return;
    FileDialogOptions options;
    options.suggestedName = suggestedSaveName(services.clock.now());
    options.startDirectory = services.appConfig.documentsBaseDir();
    QByteArray data = yamlData(m_deps.record);
    dialogs->chooseSaveLocation(options, [root, data](const QString& path) {
        if (path.isEmpty() || !root)
            return;
        guarded(QStringLiteral("saveConfigAs"), [&] {
            writeFileInBackground(path, data, root, [root, path](const QString& error) {
                if (!error.isEmpty())
                    fail(*root, QStringLiteral("saveTo:"), path, error);
                root->messenger().showSnackBar(QStringLiteral("saveTo:") + path);
            });
        });
    });
}

void PrefsFileActions::viewConfigAsYaml()
{
    NoticeDialogFields fields;
    // Any text serves as the id of a dialog that stores nothing: the time in microseconds.
    fields.id = QString::number(m_deps.context.services.clock.now().toMSecsSinceEpoch() * 1000);
    fields.text = yamlPreviewMarkdown(QString::fromStdString(qz::maskPasswords(yamlData(m_deps.record).toStdString())));
    fields.showDoNotDisturb = false;
    showNoticeDialog(m_deps.context, std::move(fields));
}

void PrefsFileActions::loadConfigFile()
{
    const AppServices& services = m_deps.context.services;
    FileDialogs* dialogs = services.platform.fileDialogs;
    if (!dialogs)
        return;
    FileDialogOptions options;
    options.startDirectory = services.appConfig.documentsBaseDir();
    options.groups = {{QStringLiteral("all files"), {}, {}},
                      {QStringLiteral("yaml"), {QStringLiteral("yml"), QStringLiteral("yaml")}, {}}};
    QPointer<QWidget> page(&m_deps.page);
    QPointer<RouterApp> root(&m_deps.context.app());
    // While the page lives, so do these actions, which it owns.
    dialogs->chooseFiles(options, false, [this, page, root](const QStringList& paths) {
        // The record loaded into is the page's: once the page has gone there is nothing to load.
        if (paths.isEmpty() || !page || !root || !m_deps.mounted())
            return;
        const QString path = paths.first();
        guarded(QStringLiteral("loadConfigFile"), [&] {
            readFileInBackground(path, root, [this, page, root, path](const QByteArray& data, const QString& error) {
                if (!error.isEmpty())
                    fail(*root, QStringLiteral("loadFrom:"), path, error);
                if (page && m_deps.mounted())
                    loadConfigIntoPrefs(path, data);
            });
        });
    });
}

void PrefsFileActions::loadConfigIntoPrefs(const QString& path, const QByteArray& data)
{
    const AppServices& services = m_deps.context.services;
    RouterApp& root = m_deps.context.app();
    qz::ConfigRecord loaded;
    try {
        loaded = qz::ConfigRecord::fromYaml(data.toStdString(), path.toStdString());
    } catch (const std::exception& error) {
        fail(root, QStringLiteral("loadFrom:"), path, QString::fromUtf8(error.what()));
    }
    if (!qz::isCurrentOs(loaded.os)) {
        services.logger.handle(std::make_exception_ptr(std::invalid_argument("err: invalid os")), {});
        root.messenger().showSnackBar(
            failureText(QStringLiteral("loadFrom:"), path, QStringLiteral("err: invalid os")));
        return;
    }
    const std::string* target = defineOf(loaded, "qz_target_dir");
    if (target && !target->empty() &&
        !moveDocumentsDir(path, QString::fromStdString(qz::expandHomePrefix(*target, appHome(services)))))
        return;
    m_deps.adopt(loaded);
    root.messenger().showSnackBar(QStringLiteral("loadFrom:") + path);
}

bool PrefsFileActions::moveDocumentsDir(const QString& path, const QString& directory)
{
    AppConfig& config = m_deps.context.services.appConfig;
    try {
        // A move that fails half-way records nothing: the application stays where it was.
        initAppDocumentDir(config, directory, config.configDirNames);
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        m_deps.context.services.logger.handle(
            error, {}, QStringLiteral("_loadFromYaml:") + path + QStringLiteral(", initAppDocumentDir: ") + directory);
        m_deps.context.app().messenger().showSnackBar(
            failureText(QStringLiteral("loadFrom:"), path, describeException(error)));
        return false;
    }
}

}  // namespace qv
