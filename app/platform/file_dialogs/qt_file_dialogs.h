// The choosers over QFileDialog, for Linux and Windows alike (Qt shows the system's own dialog where
// the platform has one). Each dialog is window-modal over the parent and deletes itself when closed.
#pragma once

#include "platform/file_dialogs/file_dialogs.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

namespace qv {

class QtFileDialogs final : public FileDialogs {
public:
    // `parent` (the main window) may be null; the dialogs are then top-level windows.
    explicit QtFileDialogs(QWidget* parent) : m_parent(parent) {}

    void chooseFiles(const FileDialogOptions& options, bool several,
                     std::function<void(const QStringList& paths)> done) override;
    void chooseDirectory(const FileDialogOptions& options, std::function<void(const QString& path)> done) override;
    void chooseSaveLocation(const FileDialogOptions& options, std::function<void(const QString& path)> done) override;

private:
    QFileDialog* makeDialog(const FileDialogOptions& options);
    QPointer<QWidget> m_parent;
};

}  // namespace qv
