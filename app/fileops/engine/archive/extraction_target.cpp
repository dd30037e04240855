// Writing archive entries into a target directory without leaving it.
#include "engine/archive/extraction_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/archive/archive_handle.h"
#include "engine/archive/archive_reader.h"
#include "engine/archive/temp_file.h"
#include "engine/platform/path.h"

namespace qz {

namespace {

// openBelowTarget adds O_NOFOLLOW per component. openDirectoryPath uses these flags alone and so
// follows links.
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Opens (creating when missing) the directory `dir` by its path, links followed.
int openDirectoryPath(const std::string& dir, std::string& error) {
    // A failure to create is ignored here. It surfaces as the open error below, with its errno.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    const int fd = ::open(dir.c_str(), kDirectoryFlags);
    if (fd < 0) error = systemErrorText("open directory", dir, errno);
    return fd;
}

// pwrite at an explicit offset lets blocks with gaps between them land in place without seeking. A
// short write continues from where it stopped, and errno is left for the caller's message.
bool writeAll(int fd, const char* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
        offset += done;
    }
    return true;
}

}  // namespace

// The target is normalised so that it compares equal with normalised destinations, in isWithin and
// in makeDirectory's equality test.
ExtractionTarget::ExtractionTarget(std::string target) : m_target(path::normalize(target)) {}

ExtractionTarget::~ExtractionTarget() {
    closeCursor(0);
    if (m_targetFd >= 0) ::close(m_targetFd);
}

// Descriptors are closed from the innermost end until `keep` remain.
void ExtractionTarget::closeCursor(std::size_t keep) {
    while (m_cursor.size() > keep) {
        ::close(m_cursor.back().second);
        m_cursor.pop_back();
    }
}

bool ExtractionTarget::openTarget(std::string& error) {
    // The target is opened once and then kept. A failed open is tried again on the next call.
    if (m_targetFd < 0) m_targetFd = openDirectoryPath(m_target, error);
    return m_targetFd >= 0;
}

// The cursor keeps the directory chain opened for the previous entry, and only its leading parts
// that match are reused. With cursor a/b/c and parts a/b/d (count 3), common is 2: c is closed and
// d is opened from b's descriptor.
int ExtractionTarget::openBelowTarget(const std::vector<std::string>& parts, std::size_t count, std::string& error) {
    if (!openTarget(error)) return -1;
    std::size_t common = 0;
    while (common < m_cursor.size() && common < count && m_cursor[common].first == parts[common]) ++common;
    closeCursor(common);
    int dir = common > 0 ? m_cursor[common - 1].second : m_targetFd;
    // `shown` is built through the reused parts too, so messages carry the full path.
    std::string shown = m_target;
    for (std::size_t i = 0; i < count; ++i) {
        shown = path::join(shown, parts[i]);
        if (i < common) continue;
        const char* name = parts[i].c_str();
        // With O_NOFOLLOW, a symlink at this component makes openat fail instead of being
        // followed.
        int fd = ::openat(dir, name, kDirectoryFlags | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) {
            // EEXIST is tolerated when the name appeared between the first openat and mkdirat. The
            // second openat then decides.
            if (::mkdirat(dir, name, 0777) != 0 && errno != EEXIST) {
                error = systemErrorText("create directory", shown, errno);
                return -1;
            }
            fd = ::openat(dir, name, kDirectoryFlags | O_NOFOLLOW);
        }
        if (fd < 0) {
            // errno is saved because fstatat may overwrite it. The lstat-style check only picks
            // the clearer message.
            const int openError = errno;
            struct stat status {};
            if (::fstatat(dir, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
                error = "Cannot extract through symlink " + shown;
            } else {
                error = systemErrorText("open directory", shown, openError);
            }
            return -1;
        }
        // Descriptors belong to the cursor and are closed by closeCursor or the destructor, never
        // by callers.
        m_cursor.emplace_back(parts[i], fd);
        dir = fd;
    }
    return dir;
}

int ExtractionTarget::openParent(const std::string& destination, std::string& name, bool& owned, std::string& error) {
    // Inside the target the parent comes from the cursor, so `owned` is false. Outside it, the
    // parent is opened by path and the caller must close it.
    if (path::isWithin(destination, m_target)) {
        const std::vector<std::string> parts = path::split(path::relative(destination, m_target)).parts;
        name = parts.back();
        owned = false;
        return openBelowTarget(parts, parts.size() - 1, error);
    }
    name = path::baseName(destination);
    owned = true;
    return openDirectoryPath(path::dirName(destination), error);
}

ExtractionTarget::Outcome ExtractionTarget::writeFile(const std::string& destination, const FileHeader& header,
                                                      const std::vector<char>* content, const std::string& damage,
                                                      ArchiveReader& reader, struct stat& status, std::string& error) {
    std::string name;
    bool owned = false;
    const int dir = openParent(destination, name, owned, error);
    if (dir < 0) return Outcome::createFailed;
    // The archived permission bits less the umask, as an unprivileged extraction gives them; the
    // set-user-ID, set-group-ID and sticky bits are never restored.
    const mode_t mode = header.perm & 0777;
    // A new name is created in place: no link can stand there, and a failed write removes it. A
    // name that exists already (a file, a link) is replaced only once the new file is complete.
    std::string temp;
    // O_EXCL with O_NOFOLLOW fails with EEXIST for any existing name, a dangling link included. A
    // temporary name in the same directory is then used instead.
    int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0 && errno == EEXIST) fd = m_tempNames.create(dir, mode, temp);
    if (fd < 0) {
        error = systemErrorText("create", destination, errno);
        // Only a parent opened by path is closed. Cursor descriptors stay cached.
        if (owned) ::close(dir);
        return Outcome::createFailed;
    }

    Outcome outcome = Outcome::written;
    std::int64_t end = 0;
    const void* data = nullptr;
    std::size_t size = 0;
    std::int64_t offset = 0;
    bool readFailed = false;
    bool given = content != nullptr;
    // Given content is yielded once as a single block at offset 0, because std::exchange clears
    // `given`, and empty content yields nothing. Otherwise reader blocks are pulled until
    // readBlock returns false, and `readFailed` tells an error apart from the end.
    const auto nextBlock = [&] {
        if (content == nullptr) return reader.readBlock(data, size, offset, readFailed);
        data = content->data();
        size = content->size();
        offset = 0;
        return std::exchange(given, false) && size > 0;
    };
    while (nextBlock()) {
        if (!writeAll(fd, static_cast<const char*>(data), size, offset)) {
            error = systemErrorText("write", destination, errno);
            outcome = Outcome::writeFailed;
            break;
        }
        // `end` is the furthest byte written. With one block covering 0..4096 and header.size
        // 10000, `end` is 4096, and ftruncate extends the file to 10000. A size of -1 never
        // exceeds `end`.
        end = std::max(end, offset + static_cast<std::int64_t>(size));
    }
    // A read failure takes precedence over damage.
    if (readFailed) {
        error = reader.error();
        outcome = Outcome::archiveFailed;
    } else if (const std::string& damaged = content != nullptr ? damage : reader.damage(); !damaged.empty()) {
        error = damaged;
        outcome = Outcome::damaged;
    }
    if (outcome == Outcome::written && header.size > end && ::ftruncate(fd, static_cast<off_t>(header.size)) != 0) {
        error = systemErrorText("write", destination, errno);
        outcome = Outcome::writeFailed;
    }
    if (outcome == Outcome::written && ::fstat(fd, &status) != 0) {
        error = systemErrorText("stat", destination, errno);
        outcome = Outcome::writeFailed;
    }
    // The descriptor is always closed, but its error counts only when nothing failed earlier.
    if (::close(fd) != 0 && outcome == Outcome::written) {
        error = systemErrorText("write", destination, errno);
        outcome = Outcome::writeFailed;
    }
    if (outcome == Outcome::written && !temp.empty() && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
        error = systemErrorText("rename to", destination, errno);
        outcome = Outcome::writeFailed;
    }
    // On failure the temporary is removed when one exists, leaving an existing file at `name`
    // untouched. Otherwise the newly created name is removed.
    if (outcome != Outcome::written) ::unlinkat(dir, temp.empty() ? name.c_str() : temp.c_str(), 0);
    if (owned) ::close(dir);
    return outcome;
}

ExtractionTarget::Outcome ExtractionTarget::makeDirectory(const std::string& destination, struct stat& status,
                                                          std::string& error) {
    int fd = -1;
    // A "./" entry uses the cached target descriptor, which must not be closed here.
    if (destination == m_target) {
        if (openTarget(error)) fd = m_targetFd;
    } else if (path::isWithin(destination, m_target)) {
        const std::vector<std::string> parts = path::split(path::relative(destination, m_target)).parts;
        // All parts are opened through the cursor, so later files below this directory reuse the
        // chain.
        fd = openBelowTarget(parts, parts.size(), error);
    } else {
        fd = openDirectoryPath(destination, error);
        if (fd < 0) return Outcome::createFailed;
        const int statResult = ::fstat(fd, &status);
        // errno is captured before close can change it. This descriptor is closed here because
        // nothing caches paths outside the target.
        const int statError = errno;
        ::close(fd);
        if (statResult == 0) return Outcome::written;
        error = systemErrorText("stat", destination, statError);
        return Outcome::createFailed;
    }
    if (fd < 0) return Outcome::createFailed;
    if (::fstat(fd, &status) != 0) {
        error = systemErrorText("stat", destination, errno);
        return Outcome::createFailed;
    }
    return Outcome::written;
}

}  // namespace qz
