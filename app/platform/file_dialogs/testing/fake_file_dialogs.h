// Choosers for tests: each request is recorded and answered at once with what the test set.
#pragma once

#include "platform/file_dialogs/file_dialogs.h"

namespace qv {

class FakeFileDialogs final : public FileDialogs {
public:
    struct Request {
        QString kind;  // "files", "directory" or "save"
        FileDialogOptions options;
        bool several = false;
    };
    QList<Request> requests;
    QStringList answerFiles;  // empty: closed without a choice
    QString answerDirectory;
    QString answerSaveLocation;

    void chooseFiles(const FileDialogOptions& options, bool several,
                     std::function<void(const QStringList& paths)> done) override
    {
        requests << Request{QStringLiteral("files"), options, several};
        done(several || answerFiles.size() <= 1 ? answerFiles : answerFiles.mid(0, 1));
    }
    void chooseDirectory(const FileDialogOptions& options, std::function<void(const QString& path)> done) override
    {
        requests << Request{QStringLiteral("directory"), options, false};
        done(answerDirectory);
    }
    void chooseSaveLocation(const FileDialogOptions& options, std::function<void(const QString& path)> done) override
    {
        requests << Request{QStringLiteral("save"), options, false};
        done(answerSaveLocation);
    }
};

}  // namespace qv
