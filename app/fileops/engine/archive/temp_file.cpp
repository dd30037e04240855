// Temporary files renamed over their destination.
#include "engine/archive/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/archive/archive_handle.h"
#include "engine/platform/secure_random.h"

namespace qz {

// Up to 16 random names. O_EXCL makes an existing name fail with EEXIST, which retries with a new
// token; any other error returns at once.
int createTempFileAt(int dirFd, const std::string& dir, std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::uint64_t token = 0;
        if (const std::error_code error = fillSecureRandom(&token, sizeof token)) {
            errno = error.value();
            return -1;
        }
        char leaf[32];
        // 16 hex digits keep the name a fixed 25 characters.
        std::snprintf(leaf, sizeof leaf, ".qz-%016llx.part", static_cast<unsigned long long>(token));
        name = dir;
        if (!name.empty()) name += '/';
        name.append(leaf);
        // With AT_FDCWD the joined path is opened; otherwise the bare name is opened inside
        // `dirFd`, though `name` is still joined with `dir`.
        const char* at = dirFd == AT_FDCWD ? name.c_str() : leaf;
        const int fd = ::openat(dirFd, at, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int TempNames::create(int dirFd, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The token is drawn on the first call and again after each collision; later names differ
        // only by the count, as in .qz-<token>-1.part, then -2.
        if (m_count == 0 || attempt > 0) {
            if (const std::error_code error = fillSecureRandom(&m_token, sizeof m_token)) {
                errno = error.value();
                return -1;
            }
        }
        char leaf[48];
        // The count grows on every attempt, so this object never produces the same name twice.
        std::snprintf(leaf, sizeof leaf, ".qz-%016llx-%llu.part", m_token, ++m_count);
        name = leaf;
        const int fd = ::openat(dirFd, leaf, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

ReplacingFile::ReplacingFile(std::string destination) : m_destination(std::move(destination)) {}

// An uncommitted temporary file is removed; commit() clears m_tempPath so the renamed file
// survives.
ReplacingFile::~ReplacingFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
}

bool ReplacingFile::open() {
    const std::filesystem::path parent = std::filesystem::path(m_destination).parent_path();
    // A destination with no directory part uses ".", so the temporary file sits beside the
    // destination, on the same file system, as rename() needs.
    const std::string dir = parent.empty() ? std::string(1, '.') : parent.string();
    m_fd = createTempFileAt(AT_FDCWD, dir, m_tempPath);
    if (m_fd < 0) {
        m_error = systemErrorText("create", m_destination, errno);
        // Cleared so the destructor unlinks nothing.
        m_tempPath.clear();
        return false;
    }
    return true;
}

bool ReplacingFile::commit() {
    const int fd = m_fd;
    // Cleared before closing, so the destructor never closes the descriptor again, even when close
    // fails. A close error is reported as a write error.
    m_fd = -1;
    if (::close(fd) != 0) {
        m_error = systemErrorText("write", m_destination, errno);
        return false;
    }
    // rename() replaces the destination in one step. On failure m_tempPath is kept, so the
    // destructor removes the temporary file.
    if (::rename(m_tempPath.c_str(), m_destination.c_str()) != 0) {
        m_error = systemErrorText("rename to", m_destination, errno);
        return false;
    }
    m_tempPath.clear();
    return true;
}

}  // namespace qz
