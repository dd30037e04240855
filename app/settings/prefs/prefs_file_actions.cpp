#include "settings/prefs/prefs_file_actions.h"

#include "core/config/app_config.h"
#include "core/config/app_dirs.h"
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

// A save or read that failed: thrown on the UI thread, so the guard logs it as uncaught.
[[noreturn]] void fail(const QString& what, const QString& path, const QString& error)
{
    throw std::runtime_error((what + path + QStringLiteral(", ") + error).toStdString());
}

QByteArray yamlData(qz::ConfigRecord& record)
{
    return QByteArray::fromStdString(record.toYaml());  // fills an empty os, ver and version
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
    QPointer<QWidget> page(&m_deps.page);
    writeFileInBackground(path, yamlData(m_deps.record), page, [this, path](const QString& error) {
        if (!error.isEmpty())
            fail(QStringLiteral("saveTo:"), path, error);
        // The page is still shown, so the application around it is too.
        if (m_deps.mounted())
            m_deps.context.app().messenger().showSnackBar(QStringLiteral("saveTo:") + path);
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
        writeFileInBackground(path, data, root, [root, path](const QString& error) {
            if (!error.isEmpty())
                fail(QStringLiteral("saveTo:"), path, error);
            root->messenger().showSnackBar(QStringLiteral("saveTo:") + path);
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
    dialogs->chooseFiles(options, false, [this, page](const QStringList& paths) {
        // The record loaded into is the page's: once the page has gone there is nothing to load.
        if (paths.isEmpty() || !page || !m_deps.mounted())
            return;
        const QString path = paths.first();
        readFileInBackground(path, page, [this, path](const QByteArray& data, const QString& error) {
            if (!m_deps.mounted())
                return;
            if (!error.isEmpty())
                fail(QStringLiteral("loadFrom:"), path, error);
            loadConfigIntoPrefs(path, data);
        });
    });
}

void PrefsFileActions::loadConfigIntoPrefs(const QString& path, const QByteArray& data)
{
    const AppServices& services = m_deps.context.services;
    const qz::ConfigRecord loaded = qz::ConfigRecord::fromYaml(data.toStdString(), path.toStdString());
    if (!qz::isCurrentOs(loaded.os)) {
        services.logger.handle(std::make_exception_ptr(std::invalid_argument("err: invalid os")), {});
        return;
    }
    for (const auto& [name, value] : loaded.define) {
        if (name == "qz_target_dir" && !value.empty()) {
            if (!moveDocumentsDir(path, QString::fromStdString(qz::expandHomePrefix(value))))
                return;
            break;
        }
    }
    m_deps.adopt(loaded);
    m_deps.context.app().messenger().showSnackBar(QStringLiteral("loadFrom:") + path);
}

bool PrefsFileActions::moveDocumentsDir(const QString& path, const QString& directory)
{
    AppConfig& config = m_deps.context.services.appConfig;
    // A move that fails half-way leaves the application where it was.
    const auto base = config.documentsBaseDir;
    const auto jobfiles = config.jobfileDir;
    const auto joblogs = config.joblogsDir;
    try {
        initAppDocumentDir(config, directory, config.configDirNames);
        return true;
    } catch (...) {
        config.documentsBaseDir = base;
        config.jobfileDir = jobfiles;
        config.joblogsDir = joblogs;
        m_deps.context.services.logger.handle(
            std::current_exception(), {},
            QStringLiteral("_loadFromYaml:") + path + QStringLiteral(", initAppDocumentDir: ") + directory);
        return false;
    }
}

}  // namespace qv
