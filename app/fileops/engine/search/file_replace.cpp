// Replacing a file's content through a temporary file in the file's own directory. Where the file
// system offers unnamed temporary files, the new content is written to one and given a name only
// once it is complete and on the disk, right before the rename, so a run killed while writing
// leaves nothing behind. Elsewhere a named temporary file takes its place.
#include "engine/search/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/long_path.h"
#include "engine/platform/secure_random.h"
#include "engine/platform/write_all.h"

namespace qz {

namespace {

// The part of the file's name a temporary name keeps, so that it stays within the name limit and
// still tells what a temporary file left by a crash belonged to.
constexpr std::size_t kNamePart = 200;
constexpr int kNameAttempts = 16;

std::string failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// A fresh hidden name beside the file `name`.
std::string temporaryName(const std::string& name) {
    std::uint64_t token = 0;
    if (fillSecureRandom(&token, sizeof token)) token = static_cast<std::uint64_t>(::getpid());  // O_EXCL still guards
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".qz-%016llx", static_cast<unsigned long long>(token));
    return "." + name.substr(0, kNamePart) + suffix;
}

// Writes the content, sets the permission bits and flushes; "" or what failed.
std::string fill(int fd, std::string_view content, mode_t mode, const std::string& shown) {
    if (!writeAll(fd, content)) return failure("cannot write " + shown, errno);
    if (::fchmod(fd, mode & 07777) != 0) return failure("cannot set the permissions of " + shown, errno);
    if (::fsync(fd) != 0) return failure("cannot flush " + shown, errno);
    return "";
}

// Gives the unnamed file `fd` a fresh name in `dirFd`; false with errno set when this file system
// or these rights allow no link (linking by descriptor needs a capability, the /proc form not).
bool linkUnnamed(int fd, int dirFd, const std::string& name, std::string& temporary) {
    char procPath[32];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = temporaryName(name);
        if (::linkat(fd, "", dirFd, temporary.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno != EEXIST && ::linkat(AT_FDCWD, procPath, dirFd, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Writes the content to a new file in `dirFd` and sets `temporary` to its name: an unnamed file
// linked in once complete where possible, else a named one. "" or what failed; on failure no
// temporary file is left.
std::string writeTemporary(int dirFd, const std::string& name, std::string_view content, mode_t mode,
                           std::string& temporary) {
    const int unnamed = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        std::string error = fill(unnamed, content, mode, "a temporary file for " + name);
        const bool linked = error.empty() && linkUnnamed(unnamed, dirFd, name, temporary);
        ::close(unnamed);
        if (!error.empty() || linked) return error;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = temporaryName(name);
        const int fd = ::openat(dirFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return failure("cannot create a temporary file for " + name, errno);
        std::string error = fill(fd, content, mode, temporary);
        if (::close(fd) != 0 && error.empty()) error = failure("cannot write " + temporary, errno);
        if (!error.empty()) ::unlinkat(dirFd, temporary.c_str(), 0);
        return error;
    }
    return failure("cannot create a temporary file for " + name, EEXIST);
}

// The checks and the replacement of `name` in the open directory `dir`.
std::string replaceAt(int dir, const char* name, const std::string& path, const struct stat& searched,
                      std::string_view content) {
    struct stat now {};
    if (::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) != 0) return failure("cannot resolve " + path, errno);
    if (!S_ISREG(now.st_mode) || now.st_dev != searched.st_dev || now.st_ino != searched.st_ino) {
        return "cannot replace " + path + ": it changed while it was searched; it is left as it is";
    }
    if ((now.st_mode & 0222) == 0 || ::faccessat(dir, name, W_OK, AT_EACCESS) != 0) {
        return "cannot replace " + path + ": it is read-only; it is left as it is";
    }
    if (now.st_nlink > 1) {
        return "cannot replace " + path + ": it has " + std::to_string(now.st_nlink) +
               " hard links, which a new file would part from it; it is left as it is";
    }
    std::string temporary;
    if (std::string error = writeTemporary(dir, name, content, now.st_mode, temporary); !error.empty()) return error;
    if (::renameat(dir, temporary.c_str(), dir, name) != 0) {
        const int error = errno;
        ::unlinkat(dir, temporary.c_str(), 0);
        return failure("cannot replace " + path, error);
    }
    // Make the rename itself durable; the content is in place either way.
    const UniqueFd parent(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.valid()) ::fsync(parent.get());
    return "";
}

}  // namespace

std::string replaceSourceFile(const SourceFiles& source, DirectoryCursor& cursor, const std::string& path,
                              const struct stat& searched, std::string_view content) {
    if (!source.isDirectory()) {
        // A file source, as the user named it: a link there is the user's own choice.
        PathAt file(path);
        if (const int error = file.followLinks(); error != 0) return failure("cannot resolve " + path, error);
        return replaceAt(file.dir(), file.name(), path, searched, content);
    }
    std::string relative;
    switch (const int error = source.finalPathBelow(path, cursor, relative)) {
    case 0:
        break;
    case EXDEV:
        return "cannot replace " + path + ": it is a symbolic link that leads outside " + source.source() +
               "; its target is left as it is";
    case ELOOP:
        return "cannot replace " + path + ": a symbolic link stands on its way; nothing is written";
    default:
        return failure("cannot resolve " + path, error);
    }
    std::string_view name;
    int error = 0;
    const int dir = cursor.openParent(relative, name, error);
    if (dir == -1) return failure("cannot resolve " + path, error);
    return replaceAt(dir, std::string(name).c_str(), path, searched, content);
}

}  // namespace qz
