#include "settings/target_tabs/variable_tab.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_dirs.h"
#include "core/app_config/record_defines.h"
#include "online/page_host/context/app_services.h"
#include "core/context/app_variables.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/snack_bar.h"
#include "core/logger/app_logger.h"
#include "core/router/router_app.h"
#include "engine/platform/path.h"
#include "settings/tab_toolkit/directory_chooser.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/tab_column.h"
#include "settings/tab_toolkit/text_list_input.h"
#include "settings/target_tabs/define_lines.h"
#include "settings/target_tabs/directory_checks.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace qv {

namespace {

constexpr int kMaxDefineLines = 20;

// A refused action: the check's problem is logged as an argument error and shown in the snack bar,
// so that nothing looks done that was not.
void refuse(const AppContext& app, const QString& action, const QString& shown, const QString& problem)
{
    app.services.logger.handle(std::make_exception_ptr(std::invalid_argument(problem.toStdString())), action);
    app.app().messenger().showSnackBar(QStringLiteral("failure: ") + shown + QStringLiteral(", ") + problem);
}

std::string joined(const QString& base, const char* child)
{
    return qz::path::join(base.toStdString(), child);
}

// The check both actions run on their field's trimmed text. An empty field would move the documents
// folder to the working directory or clear HOME, and a relative one would follow the working
// directory, so both are refused like a folder that does not exist.
QString checkActionDirectory(const QString& directory)
{
    if (directory.isEmpty())
        return QStringLiteral("not exists directory.");
    if (!qz::path::isAbsolute(directory.toStdString()))
        return QStringLiteral("not absolute directory.");
    return checkWritableDirectory(directory);
}

}  // namespace

VariableTab::VariableTab(const PrefsTabContext& context, QWidget* parent) : PrefsTab(context, parent)
{
    setObjectName(QStringLiteral("variableTab"));
    QVBoxLayout* column = makeTabColumn(*this);
    const qz::DefineMap& define = record().define;

    m_defines = new TextListInput(
        QStringLiteral("define variable name=value for use in command via $name"), defineLinesOf(define),
        kMaxDefineLines, [this](const QString&, const QStringList& lines) { storeDefineLines(lines); },
        checkDefineLine);
    m_defines->setObjectName(QStringLiteral("defines"));
    column->addWidget(m_defines);

    auto* base = new OutlinedField(QStringLiteral("qz target base directory"),
                                   QStringLiteral("all related paths are built from this prefix"));
    m_targetBase = base->edit();
    m_targetBase->setObjectName(QStringLiteral("targetBase"));
    QToolButton* apply =
        base->addButton(true, QStringLiteral("applyDirectoryStructure"), QStringLiteral("Apply Directory Structure"),
                        glyphIcon(materialIcon::accountTree, QStyle::SP_DialogApplyButton));
    QToolButton* chooseBase =
        base->addButton(false, QStringLiteral("targetBaseChoose"), QStringLiteral("choose a directory"),
                        glyphIcon(materialIcon::folderOpen, QStyle::SP_DirOpenIcon));
    column->addWidget(base);

    auto* home =
        new OutlinedField(QStringLiteral("qz home directory"), QStringLiteral("app internal HOME variable override."));
    m_home = home->edit();
    m_home->setObjectName(QStringLiteral("home"));
    QToolButton* setHome =
        home->addButton(true, QStringLiteral("setAppHomeVariable"), QStringLiteral("Set App Home Variable"),
                        glyphIcon(materialIcon::home, QStyle::SP_DirHomeIcon));
    QToolButton* chooseHome = home->addButton(false, QStringLiteral("homeChoose"), QStringLiteral("choose a directory"),
                                              glyphIcon(materialIcon::folderOpen, QStyle::SP_DirOpenIcon));
    column->addWidget(home);
    column->addStretch();

    if (const std::string* target = defineOf(record(), "qz_target_dir"))
        m_targetBase->setText(QString::fromStdString(*target));
    if (const std::string* homeValue = defineOf(record(), "HOME"))
        m_home->setText(QString::fromStdString(*homeValue));
    chooseBase->setEnabled(!isIos());
    chooseHome->setEnabled(!isIos());
    // A failure to create the directories shows in a snack bar and reaches the application's
    // handling of uncaught errors.
    connect(apply, &QToolButton::clicked, this,
            [this] { guarded(QStringLiteral("applyDirectoryStructure"), [this] { applyDirectoryStructure(); }); });
    connect(setHome, &QToolButton::clicked, this,
            [this] { guarded(QStringLiteral("setAppHomeVariable"), [this] { setAppHomeVariable(); }); });
    connect(chooseBase, &QToolButton::clicked, this,
            [this] { pickVariableDirectory(m_targetBase, DirectoryKind::targetDir); });
    connect(chooseHome, &QToolButton::clicked, this, [this] { pickVariableDirectory(m_home, DirectoryKind::homeDir); });
}

QStringList VariableTab::defineLines() const
{
    return m_defines->items();
}

void VariableTab::storeDefineLines(const QStringList& lines)
{
    guarded(QStringLiteral("VariableTab"), [&] {
        store(QStringLiteral("define"), record().copyWith({.define = parseDefineLines(lines, record().define)}));
    });
}

void VariableTab::pickVariableDirectory(QLineEdit* field, DirectoryKind kind)
{
    chooseDirectory(*this, app(), [this, field, kind](const QString& path) {
        // The new line comes last, so its value wins over an earlier line of the same name. A full
        // list takes no more lines, and then nothing changes.
        const QString name = kind == DirectoryKind::homeDir ? QStringLiteral("HOME") : QStringLiteral("qz_target_dir");
        if (!m_defines->appendItem(name + QLatin1Char('=') + path))
            return;
        field->setText(path);
        storeDefineLines(m_defines->items());
    });
}

void VariableTab::applyDirectoryStructure()
{
    const QString base = m_targetBase->text().trimmed();
    const QString problem = checkActionDirectory(base);
    if (!problem.isEmpty()) {
        refuse(app(), QStringLiteral("applyDirectoryStructure"), QStringLiteral("apply directory structure"), problem);
        return;
    }
    AppConfig& config = app().services.appConfig;
    try {
        // All or nothing: the documents folder moves only once every folder below it exists.
        initAppDocumentDir(config, base, config.configDirNames);
    } catch (const std::exception& error) {
        // The user learns what failed; the guard logs the error as every unexpected one.
        app().app().messenger().showSnackBar(QStringLiteral("failure: apply directory structure, ") +
                                             QString::fromUtf8(error.what()));
        throw;
    }
    qz::MirrorSection mirror = record().mirror;
    qz::ArchiveSection archive = record().archive;
    qz::UnarchiveSection unarchive = record().unarchive;
    mirror.target = joined(base, "mirror");
    archive.target = joined(base, "archive");
    unarchive.target = joined(base, "unarchive");
    record().updateFields({.mirror = mirror, .unarchive = unarchive, .archive = archive});
    app().app().messenger().showSnackBar(QStringLiteral("success: apply directory structure."));
}

void VariableTab::setAppHomeVariable()
{
    const QString home = m_home->text().trimmed();
    const QString problem = checkActionDirectory(home);
    if (!problem.isEmpty()) {
        refuse(app(), QStringLiteral("setAppHomeVariable"), QStringLiteral("set app home variable"), problem);
        return;
    }
    AppVariables* variables = app().services.variables;
    if (!variables)
        throw std::logic_error("setAppHomeVariable: the application's variables are not set");
    variables->set("HOME", home.toStdString());
    app().app().messenger().showSnackBar(QStringLiteral("success: set app home variable."));
}

}  // namespace qv
