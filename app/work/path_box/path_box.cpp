/*
 * Implements a box that edits the page's path list in place, held by reference. Drops, clipboard
 * pastes, the file and folder choosers, and "delete box contents" each change that list. Each
 * change ends in edited(), which redraws the box and sends pathsEdited. The box shows a hint while
 * the list is empty, and the list as compact JSON otherwise, switching between the two in a
 * stacked layout. Chooser answers arrive later through callbacks that first check the box still
 * exists.
 */
#include "work/path_box/path_box.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/logger/app_logger.h"
#include "platform/clipboard/clipboard.h"
#include "platform/file_dialogs/file_dialogs.h"
#include "platform/platform_services.h"
#include "work/path_box/file_type_groups.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>

#include <stdexcept>

namespace qv {

namespace {

// The box's icon button: the app bar's, with a smaller glyph.
QToolButton* toolButton(const QString& name, const QString& tooltip, char32_t codePoint,
                        QStyle::StandardPixmap fallback, QWidget* parent)
{
    QToolButton* button = glyphToolButton(name, codePoint, tooltip, fallback, parent);
    // The shared glyph button with a 20×20 icon, smaller than the usual size.
    button->setIconSize(QSize(20, 20));
    return button;
}

}  // namespace

// Quadratic check against the kept list; for example ["/a", "/b", "/a"] becomes ["/a", "/b"].
QStringList withoutDuplicates(const QStringList& paths)
{
    QStringList kept;
    for (const QString& path : paths) {
        if (!kept.contains(path))
            kept << path;
    }
    return kept;
}

QString pathsAsJson(const QStringList& paths)
{
    // Compact JSON without spaces or line breaks; for example ["/a", "/b"] is shown as
    // ["/a","/b"].
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact));
}

PathBox::PathBox(const AppServices& services, QStringList& paths, Splitter splitter,
                 std::optional<QStringList> archiveTypes, Changed onChanged, QWidget* parent)
    : QFrame(parent), m_services(services), m_paths(paths), m_splitter(std::move(splitter)),
      m_archiveTypes(std::move(archiveTypes)), m_onChanged(std::move(onChanged)),
      m_isIos(services.appConfig.os() == QStringLiteral("ios")), m_empty(new QLabel(QStringLiteral("Drop here"))),
      m_list(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("pathBox"));
    setAcceptDrops(true);
    setFixedHeight(kHeight);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    auto* paste = toolButton(QStringLiteral("pasteFromClipboard"), QStringLiteral("paste from clipboard"),
                             materialIcon::contentPaste, QStyle::SP_DialogOpenButton, this);
    auto* files = toolButton(QStringLiteral("chooseFiles"), QStringLiteral("choose files"), materialIcon::attachFile,
                             QStyle::SP_FileIcon, this);
    auto* folder = toolButton(QStringLiteral("chooseDirectory"), QStringLiteral("choose a directory"),
                              materialIcon::folderOpen, QStyle::SP_DirIcon, this);
    auto* clear = toolButton(QStringLiteral("deleteBoxContents"), QStringLiteral("delete box contents"),
                             materialIcon::delete_, QStyle::SP_TrashIcon, this);
    for (QToolButton* button : {paste, files, folder, clear})
        buttons->addWidget(button);
    buttons->addStretch();

    m_empty->setObjectName(QStringLiteral("pathBoxHint"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setForegroundRole(QPalette::PlaceholderText);
    m_list->setObjectName(QStringLiteral("pathBoxPaths"));
    m_list->setReadOnly(true);
    m_list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_list->setFrameShape(QFrame::NoFrame);
    // Drops land on the box, not in the text.
    m_list->setAcceptDrops(false);
    m_list->viewport()->setAcceptDrops(false);
    // The hint and the list are created without a parent and become children of the box once this
    // layout is installed on it.
    m_stack = new QStackedLayout;
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_list);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 6, 6);
    column->setSpacing(0);
    column->addLayout(buttons);
    column->addLayout(m_stack, 1);

    // Each button click runs its action through guarded under the name "pathBox", since an action
    // such as a JSON paste can throw.
    auto on = [this](QToolButton* button, void (PathBox::*action)()) {
        connect(button, &QToolButton::clicked, this,
                [this, action] { guarded(QStringLiteral("pathBox"), [&] { (this->*action)(); }); });
    };
    on(paste, &PathBox::pasteFromClipboard);
    on(files, &PathBox::chooseFiles);
    on(folder, &PathBox::chooseDirectory);
    on(clear, &PathBox::deleteContents);
    // Sets the initial background and frame shadow; refresh then shows either the hint or the
    // list.
    setDragging(false);
    refresh();
}

void PathBox::refresh()
{
    // The list widget keeps its old text while hidden; it is only rewritten when there are paths
    // to show.
    if (m_paths.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_list->setPlainText(pathsAsJson(m_paths));
    m_stack->setCurrentWidget(m_list);
}

void PathBox::edited()
{
    refresh();
    Q_EMIT pathsEdited();
}

void PathBox::pasteFromClipboard()
{
    Clipboard& clipboard = *m_services.platform.clipboard;
    // Two reads that do not depend on each other: the files a file manager copied, then the text.
    const QStringList files = clipboard.files();
    if (!files.isEmpty()) {
        m_paths << files;
        edited();
    }
    pasteText(clipboard.text());
}

void PathBox::pasteText(const QString& text)
{
    if (text.isEmpty())
        return;
    // Only text wrapped in brackets is read as a JSON list. Anything else goes to the splitter, or
    // adds nothing when there is no splitter.
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        QStringList absolute;
        // A parse error is only logged at debug level; appendDistinct still runs with an empty
        // list, so pathsEdited is sent with the paths unchanged.
        if (error.error != QJsonParseError::NoError) {
            m_services.logger.debug(QStringLiteral("pathBox._getPaster, format error: ") + error.errorString());
        } else {
            const QJsonArray items = document.array();
            for (qsizetype i = 0; i < items.size(); ++i) {
                // The list must hold texts only; nothing of a list that does not is taken.
                if (!items[i].isString())
                    throw std::invalid_argument("pathBox._getPaster, item " + std::to_string(i) + " is not a text");
                const QString path = items[i].toString();
                // Relative entries are dropped without a message; for example ["/a", "b"] adds
                // only "/a".
                if (QDir::isAbsolutePath(path))
                    absolute << path;
            }
        }
        appendDistinct(absolute);
        return;
    }
    const QStringList paths = m_splitter ? m_splitter(text) : QStringList();
    if (paths.isEmpty())
        return;
    // Split text is appended as it comes, repeats included, unlike a JSON list.
    m_paths << paths;
    edited();
}

void PathBox::chooseFiles()
{
    FileDialogOptions options;
    options.title = QStringLiteral("choose files");
    options.confirmLabel = QStringLiteral("Choose");
    options.groups = pathBoxFileTypeGroups(m_archiveTypes);
    // The dialog answers later, and the box may be destroyed by then. The QPointer turns that
    // answer into a no-op, and an empty choice adds nothing.
    QPointer<PathBox> self(this);
    m_services.platform.fileDialogs->chooseFiles(options, true, [self](const QStringList& chosen) {
        if (self && !chosen.isEmpty())
            self->appendDistinct(chosen);
    });
}

void PathBox::chooseDirectory()
{
    // On iOS the folder button does nothing.
    if (m_isIos)
        return;
    FileDialogOptions options;
    options.title = QStringLiteral("choose a directory");
    options.confirmLabel = QStringLiteral("Choose");
    QPointer<PathBox> self(this);
    m_services.platform.fileDialogs->chooseDirectory(options, [self](const QString& chosen) {
        if (self && !chosen.isEmpty())
            self->appendDistinct({chosen});
    });
}

void PathBox::deleteContents()
{
    m_paths.clear();
    // The callback runs before edited, so it sees the list already emptied and before the redraw
    // and signal.
    if (m_onChanged)
        m_onChanged(QStringLiteral("clear"), m_paths);
    edited();
}

void PathBox::appendDistinct(const QStringList& paths)
{
    m_paths << paths;
    // Removing repeats covers the whole list, not only the new paths. For example, ["/a", "/a"]
    // from a drop plus ["/b"] becomes ["/a", "/b"].
    m_paths = withoutDuplicates(m_paths);
    edited();
}

void PathBox::setDragging(bool dragging)
{
    m_dragging = dragging;
    setBackgroundRole(dragging ? QPalette::AlternateBase : QPalette::Base);
    setFrameShadow(dragging ? QFrame::Sunken : QFrame::Plain);
    update();
}

void PathBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags without URLs are not accepted, so the box neither highlights nor gets a drop for them.
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    setDragging(true);
}

void PathBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDragging(false);
    QFrame::dragLeaveEvent(event);
}

void PathBox::dropEvent(QDropEvent* event)
{
    // The highlight is cleared first, so it ends even when nothing usable was dropped.
    setDragging(false);
    QStringList dropped;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Non-local URLs are skipped, and local ones get the platform's separators.
        if (url.isLocalFile())
            dropped << QDir::toNativeSeparators(url.toLocalFile());
    }
    // The drop is accepted even when no local path was found; only then does the list stay
    // unchanged.
    event->acceptProposedAction();
    if (dropped.isEmpty())
        return;
    // Dropped paths are kept as they come, repeats included.
    m_paths << dropped;
    edited();
}

}  // namespace qv
