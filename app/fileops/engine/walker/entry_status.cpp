// Entry status from fstatat.
#include "engine/walker/entry_status.h"

#include <fcntl.h>

#include <chrono>

namespace qz {

namespace {

// Whole seconds plus the nanoseconds cut down to microseconds, so tv_nsec 1999999 adds 1999
// microseconds.
DateTime toDateTime(const struct timespec& ts) {
    using namespace std::chrono;
    return DateTime(seconds(ts.tv_sec)) + duration_cast<microseconds>(nanoseconds(ts.tv_nsec));
}

// Block and character devices are not tested for, so they fall through to other.
EntryType typeOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryType::file;
    if (S_ISDIR(mode)) return EntryType::directory;
    if (S_ISLNK(mode)) return EntryType::link;
    if (S_ISSOCK(mode)) return EntryType::unixDomainSock;
    if (S_ISFIFO(mode)) return EntryType::pipe;
    return EntryType::other;
}

}  // namespace

EntryStat entryStatOf(const struct stat& st) {
    EntryStat stat;
    stat.type = typeOf(st.st_mode);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    stat.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
    // A negative st_size reads as 0.
    stat.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    stat.modified = toDateTime(st.st_mtim);
    stat.accessed = toDateTime(st.st_atim);
    stat.changed = toDateTime(st.st_ctim);
    stat.device = static_cast<std::uint64_t>(st.st_dev);
    stat.inode = static_cast<std::uint64_t>(st.st_ino);
    return stat;
}

EntryStat readEntryStat(int dirFd, const char* name, bool followLinks) {
    struct stat st {};
    // Any failure, not only a missing entry, yields a default EntryStat, the not-found status.
    if (::fstatat(dirFd, name, &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return EntryStat{};
    return entryStatOf(st);
}

// AT_FDCWD resolves a relative path against the working directory. Because links are followed, a
// dangling link reads as not found.
EntryStat readPathStat(const std::string& path) { return readEntryStat(AT_FDCWD, path.c_str(), true); }

}  // namespace qz
