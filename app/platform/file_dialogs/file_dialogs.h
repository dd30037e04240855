// The choosers for files, folders and save locations. Each opens without blocking the event loop
// and calls its continuation once, from the event loop, when the user closes it: with the choice,
// or with nothing when it was closed without one. A continuation whose page is gone must be dropped
// by the caller (QPointer).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

// One entry of a chooser's type list. Extensions may be written "*.pdf", ".pdf" or "pdf"; MIME
// types add the extensions the system knows for them. No extension and no type means all files.
struct FileTypeGroup {
    QString label;
    QStringList extensions;
    QStringList mimeTypes;
};

struct FileDialogOptions {
    QString title;
    QString confirmLabel;    // the accept button's text ("Choose"); the system's when empty
    QString startDirectory;  // the system's choice when empty
    QList<FileTypeGroup> groups;
    QString suggestedName;  // save chooser only
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // One file, or several when `several` is set; `done` gets the chosen paths (empty: none).
    virtual void chooseFiles(const FileDialogOptions& options, bool several,
                             std::function<void(const QStringList& paths)> done) = 0;
    // `done` gets the chosen folder ("" : none).
    virtual void chooseDirectory(const FileDialogOptions& options, std::function<void(const QString& path)> done) = 0;
    // `done` gets the chosen location ("" : none).
    virtual void chooseSaveLocation(const FileDialogOptions& options,
                                    std::function<void(const QString& path)> done) = 0;
};

// The chooser's filter text of a group: "<label> (*.a *.b)", or "<label> (*)" for all files.
QString nameFilterFor(const FileTypeGroup& group);

}  // namespace qv
