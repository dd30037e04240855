/*
 * Narrows files and folders to their owner on POSIX systems with lstat and chmod, and creates
 * owner-only folders and files with those modes from the start. On Windows each function only
 * checks for or creates the path. restrictTreeToOwner walks a tree with restrictToOwner and leaves
 * links alone.
 */
#include "core/config/owner_only.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv {

bool restrictToOwner(const QString& path)
{
#ifdef _WIN32
    return QFileInfo::exists(path);
#else
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return false;
    if (S_ISLNK(status.st_mode))
        return true;  // a link's own mode means nothing; what it points to is not ours to change
    const mode_t wanted = S_ISDIR(status.st_mode) ? S_IRWXU : (S_IRUSR | S_IWUSR);
    // All 07777 bits are compared, so a mode with a setuid, setgid or sticky bit besides 0600 is
    // still reset.
    if ((status.st_mode & 07777) == wanted)
        return true;
    return ::chmod(native.constData(), wanted) == 0;
#endif
}

void restrictTreeToOwner(const QString& root)
{
    if (!QFileInfo::exists(root))
        return;
    // The root comes first, then every entry below; a path that cannot be restricted is passed
    // over and the walk goes on.
    restrictToOwner(root);
    // Without QDirIterator::FollowSymlinks the walk does not descend through a linked directory.
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        restrictToOwner(entries.next());
}

void makeOwnerOnlyDirectory(const QString& directory)
{
    const std::filesystem::path shown(QFile::encodeName(directory).toStdString());
    if (!QDir().mkpath(directory))
        throw std::filesystem::filesystem_error("cannot create the folder", shown,
                                                std::make_error_code(std::errc::io_error));
#ifndef _WIN32
    // mkpath keeps the mode of a directory that already exists, so the chmod sets 0700 in every
    // case.
    if (::chmod(QFile::encodeName(directory).constData(), S_IRWXU) != 0)
        throw std::filesystem::filesystem_error("cannot restrict the folder to its owner", shown,
                                                std::error_code(errno, std::generic_category()));
#endif
}

bool makeOwnerOnlyFile(const QString& path)
{
#ifdef _WIN32
    QFile file(path);
    return file.exists() || file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
#else
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL creates only when nothing is there, so 0600 applies to a new file; with any entry at
    // the path, a link included, open fails with EEXIST and the path goes to restrictToOwner.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        return ::close(fd) == 0;
    return errno == EEXIST && restrictToOwner(path);
#endif
}

}  // namespace qv
