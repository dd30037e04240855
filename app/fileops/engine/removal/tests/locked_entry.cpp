/*
 * Implements LockedEntry: as root it sets the immutable attribute through ioctl, otherwise it
 * clears every write bit, and the destructor undoes whichever of the two took effect.
 */
#include "locked_entry.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qz::testing {

namespace {

bool setImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only the immutable bit changes; the other attribute flags read back are written
        // unchanged.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

LockedEntry::LockedEntry(std::filesystem::path path) : m_path(std::move(path)) {
    if (geteuid() == 0) {
        m_immutable = setImmutable(m_path, true);
        return;
    }
    namespace fs = std::filesystem;
    m_perms = fs::status(m_path).permissions();
    fs::permissions(m_path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Reached only after both filesystem calls returned, since they throw on failure.
    m_chmodded = true;
}

LockedEntry::~LockedEntry() {
    if (m_immutable) setImmutable(m_path, false);
    if (m_chmodded) std::filesystem::permissions(m_path, m_perms);
}

}  // namespace qz::testing
