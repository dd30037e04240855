/*
 * Builds a captioned source-path field: a menu button of path sources, the line edit and a
 * list/search button. Typing forwards each user edit to onChanged. Return or the button forwards
 * the current text to onSubmit. Menu choices put a path into the field. The dialog choices only
 * set the text, while the app-folder entries also call onChanged. The home Downloads and Documents
 * start folders are worked out on first use and then cached for the field's lifetime.
 */
#include "work/path_box/source_path_field.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/controls/field_caption.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "platform/file_dialogs/file_dialogs.h"
#include "platform/platform_services.h"
#include "work/path_box/file_type_groups.h"
#include "work/quick_actions/relative_path.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// `value` is both the action's object name and the key that choose dispatches on; `label` is the
// menu text.
struct MenuEntry {
    const char* value;
    const char* label;
};

constexpr MenuEntry kEntries[] = {
    {"choose_a_directory", "choose a directory"}, {"choose_a_file", "choose a file"},
    {"use_home_downloads", "use home downloads"}, {"use_home_documents", "use home documents"},
    {"use_app_downloads", "use app downloads"},   {"use_app_documents", "use app documents"},
    {"use_app_temporary", "use app temporary"},
};

}  // namespace

const QStringList& SourcePathField::menuValues()
{
    // Built once for the whole program, in the same order as kEntries. It still includes
    // "choose_a_directory", which the iOS menu leaves out.
    static const QStringList values = [] {
        QStringList list;
        for (const MenuEntry& entry : kEntries)
            list << QString::fromLatin1(entry.value);
        return list;
    }();
    return values;
}

SourcePathField::SourcePathField(const AppServices& services, const AppVariables& variables, const QString& text,
                                 Callback onChanged, Callback onSubmit, QWidget* parent)
    : QWidget(parent), m_services(services), m_variables(variables), m_onChanged(std::move(onChanged)),
      m_onSubmit(std::move(onSubmit)), m_isIos(services.appConfig.os() == QStringLiteral("ios")),
      m_field(new QLineEdit(text)), m_menuButton(new QToolButton), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("sourcePathField"));
    QLabel* caption = fieldCaption(QStringLiteral("source path"));

    m_field->setObjectName(QStringLiteral("sourcePathText"));
    m_field->setPlaceholderText(QStringLiteral("Enter your source file | direcotry."));
    m_field->setFrame(false);
    m_menuButton->setObjectName(QStringLiteral("choosePath"));
    m_menuButton->setToolTip(QStringLiteral("choose a path"));
    m_menuButton->setIcon(glyphIcon(materialIcon::folderOpen, QStyle::SP_DirOpenIcon));
    m_menuButton->setIconSize(QSize(22, 22));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(m_menu);
    for (const MenuEntry& entry : kEntries) {
        const QString value = QString::fromLatin1(entry.value);
        // iOS gets no directory entry, so choose never receives that value there from the menu.
        if (m_isIos && value == QStringLiteral("choose_a_directory"))
            continue;
        QAction* action = m_menu->addAction(QString::fromLatin1(entry.label));
        action->setObjectName(value);
        connect(action, &QAction::triggered, this,
                [this, value] { guarded(QStringLiteral("sourcePathField"), [&] { choose(value); }); });
    }
    auto* submit = new QToolButton;
    submit->setObjectName(QStringLiteral("listOrSearch"));
    submit->setToolTip(QStringLiteral("list | search"));
    submit->setIcon(glyphIcon(materialIcon::playArrow, QStyle::SP_MediaPlay));
    submit->setIconSize(QSize(22, 22));
    submit->setAutoRaise(true);

    // An outlined field: the caption over a row of the menu, the text and the button.
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_menuButton);
    row->addWidget(m_field, 1);
    row->addWidget(submit);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(10, 4, 6, 4);
    inner->setSpacing(0);
    inner->addWidget(caption);
    inner->addLayout(row);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // textEdited fires only for the user's typing, not for setText. Text set from the menu or
    // dialogs therefore does not reach onChanged through here.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& edited) {
        guarded(QStringLiteral("sourcePathField"), [&] {
            if (m_onChanged)
                m_onChanged(edited);
        });
    });
    auto submitText = [this] {
        guarded(QStringLiteral("sourcePathField"), [&] {
            if (m_onSubmit)
                m_onSubmit(m_field->text());
        });
    };
    // Return and the button share one handler, so both submit the field's current text.
    connect(m_field, &QLineEdit::returnPressed, this, submitText);
    connect(submit, &QToolButton::clicked, this, submitText);
}

QString SourcePathField::text() const
{
    return m_field->text();
}

void SourcePathField::setText(const QString& text)
{
    m_field->setText(text);
}

void SourcePathField::choose(const QString& value)
{
    if (value == QStringLiteral("choose_a_directory")) {
        // An empty start directory leaves the starting folder to the dialog.
        chooseDirectoryFrom({});
    } else if (value == QStringLiteral("choose_a_file")) {
        FileDialogOptions options;
        options.title = QStringLiteral("choose a file");
        options.confirmLabel = QStringLiteral("Choose");
        options.groups = allFileTypeGroups();
        QPointer<SourcePathField> self(this);
        // Single choice: the field takes the first chosen path, after checking the field still
        // exists when the dialog answers.
        m_services.platform.fileDialogs->chooseFiles(options, false, [self](const QStringList& chosen) {
            if (self && !chosen.isEmpty())
                self->m_field->setText(chosen.first());
        });
    } else if (value == QStringLiteral("use_home_downloads")) {
        // Computed on first use only, so a later change of HOME in the variables does not move
        // this start folder.
        if (!m_homeDownloads)
            m_homeDownloads = homeStartDirectory(QStringLiteral("Downloads"));
        chooseDirectoryFrom(*m_homeDownloads);
    } else if (value == QStringLiteral("use_home_documents")) {
        if (!m_homeDocuments)
            m_homeDocuments = homeStartDirectory(QStringLiteral("Documents"));
        chooseDirectoryFrom(*m_homeDocuments);
    } else {
        const AppConfig& config = m_services.appConfig;
        QString directory;
        if (value == QStringLiteral("use_app_downloads"))
            directory = config.downloadsDir();
        else if (value == QStringLiteral("use_app_documents"))
            directory = config.documentsBaseDir();
        else if (value == QStringLiteral("use_app_temporary"))
            directory = config.tempDir();
        else
            return;
        m_field->setText(directory);
        if (m_onChanged)
            m_onChanged(directory);
    }
}

QString SourcePathField::homeStartDirectory(const QString& folder)
{
    const std::string home = qz::homeDirectory(m_variables.values());
    // The folder is joined to the home directory. A result starting with "." is then resolved
    // against the working directory, and one starting with "~" or "%" has that home prefix
    // expanded.
    std::string start = qz::path::join(home, folder.toStdString());
    if (start.starts_with('.'))
        start = resolveRelativeToCwd(start);
    else if (start.starts_with('~') || start.starts_with('%'))
        start = qz::expandHomePrefix(start, home);
    return QString::fromStdString(start);
}

void SourcePathField::chooseDirectoryFrom(const QString& startDirectory)
{
    FileDialogOptions options;
    options.title = QStringLiteral("choose a directory");
    options.confirmLabel = QStringLiteral("Choose");
    options.startDirectory = startDirectory;
    QPointer<SourcePathField> self(this);
    // Choosing fills the field only; the page takes the text when the user edits or submits it.
    m_services.platform.fileDialogs->chooseDirectory(options, [self](const QString& chosen) {
        if (self && !chosen.isEmpty())
            self->m_field->setText(chosen);
    });
}

}  // namespace qv
