// The box store: a directory of box files, "<name>.sqlite" each. Box and collection names are
// plain words (letters, digits, "_" and "-"), since they name files.
#pragma once

#include "core/boxes/box.h"

#include <QStringList>

#include <memory>

namespace qv {

// Boxes that share one file, opened one by one on first use. Opening the collection opens its
// companion box "<name>_bad_keys" (texts) and none of the others.
class BoxCollection {
public:
    BoxCollection(std::shared_ptr<BoxFile> file, QString name, QStringList boxNames);

    const QString& name() const { return m_name; }
    const QStringList& boxNames() const { return m_boxNames; }
    Box& badKeys() { return *m_badKeys; }
    // One of the named boxes; throws BoxError for a name the collection does not have.
    std::shared_ptr<Box> box(const QString& name);

private:
    std::shared_ptr<BoxFile> m_file;
    QString m_name;
    QStringList m_boxNames;
    std::shared_ptr<Box> m_badKeys;
    std::vector<std::shared_ptr<Box>> m_opened;
};

class BoxStore {
public:
    // The directory must exist. A file held under another's lock is waited for `lockWait` at
    // opening and at every read or write.
    explicit BoxStore(QString directory, std::chrono::milliseconds lockWait = kBoxLockWait,
                      BoxChecks checks = BoxChecks::full)
        : m_directory(std::move(directory)), m_lockWait(lockWait), m_checks(checks)
    {
    }
    // The same store, opening files as they are (for a file another process keeps locked).
    BoxStore unchecked() const { return BoxStore(m_directory, m_lockWait, BoxChecks::none); }

    const QString& directory() const { return m_directory; }
    // The path of the file that holds the box or collection `name`.
    QString filePath(const QString& name) const;

    // Throws BoxError for a name that is not a plain word or a file that cannot be opened
    // (BoxLockedError for one that stays locked).
    std::shared_ptr<Box> openBox(const QString& name) const;
    std::shared_ptr<BoxCollection> openCollection(const QString& name, const QStringList& boxNames) const;
    // Removes the box's (or collection's) file, if any; throws BoxError when it stays.
    void deleteBoxFromDisk(const QString& name) const;

private:
    QString m_directory;
    std::chrono::milliseconds m_lockWait;
    BoxChecks m_checks;
};

}  // namespace qv
