/*
 * Opens each chooser as a QFileDialog built from the shared options and sets the mode for files, a
 * folder or a save location. It then hands the dialog to whenClosed, which reports the selection
 * once. The single-path choosers reduce the list to its first entry, or to an empty string.
 */
#include "platform/file_dialogs/qt_file_dialogs.h"

#include <QFileDialog>

namespace qv {

namespace {

// Calls `done` once with the dialog's choice when it closes; a rejected dialog gives none.
void whenClosed(QFileDialog* dialog, std::function<void(const QStringList&)> done)
{
    // The dialog is the connection's context, so the handler goes with it; open() shows it
    // window-modal and returns at once.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        done(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    dialog->open();
}

QString firstOf(const QStringList& paths)
{
    return paths.isEmpty() ? QString() : paths.front();
}

}  // namespace

QFileDialog* QtFileDialogs::makeDialog(const FileDialogOptions& options)
{
    auto* dialog = new QFileDialog(m_parent, options.title, options.startDirectory);
    // The dialog frees itself after closing, so the dialogs made by each call do not pile up under
    // the parent.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!options.confirmLabel.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, options.confirmLabel);
    QStringList filters;
    for (const FileTypeGroup& group : options.groups)
        filters << nameFilterFor(group);
    // Without groups, Qt's default filter stays.
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    return dialog;
}

void QtFileDialogs::chooseFiles(const FileDialogOptions& options, bool several,
                                std::function<void(const QStringList& paths)> done)
{
    QFileDialog* dialog = makeDialog(options);
    dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    whenClosed(dialog, std::move(done));
}

void QtFileDialogs::chooseDirectory(const FileDialogOptions& options, std::function<void(const QString& path)> done)
{
    QFileDialog* dialog = makeDialog(options);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    whenClosed(dialog, [done = std::move(done)](const QStringList& paths) { done(firstOf(paths)); });
}

void QtFileDialogs::chooseSaveLocation(const FileDialogOptions& options, std::function<void(const QString& path)> done)
{
    QFileDialog* dialog = makeDialog(options);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet; selectFile fills in the suggestion.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.suggestedName.isEmpty())
        dialog->selectFile(options.suggestedName);
    whenClosed(dialog, [done = std::move(done)](const QStringList& paths) { done(firstOf(paths)); });
}

}  // namespace qv
