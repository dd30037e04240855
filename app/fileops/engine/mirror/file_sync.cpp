// One file's sync with descriptors: copy_file_range in the kernel (read and write where it is not
// offered), futimens for the time, rename for an atomic replacement. Below the target every
// directory is opened without following links, so a link that stands in the target never leads a
// copy outside it. Every path may be longer than PATH_MAX: below the target each call takes one
// name relative to an open directory.
#include "engine/mirror/file_sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#ifdef SYS_openat2
#include <linux/openat2.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/hash/file_reading.h"
#include "engine/platform/long_path.h"
#include "engine/platform/path.h"
#include "engine/platform/secure_random.h"
#include "engine/walker/entry_status.h"

namespace qz {

namespace {

std::string failure(const char* step, const std::string& path, int error) {
    return std::string("cannot ") + step + " " + path + ": " + std::strerror(error);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, reporting the close's own error (a write that failed late shows here).
    int close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Copies all of `in` to `out`, in the kernel where it can.
int copyData(int in, int out) {
    bool kernelCopy = true;
    for (;;) {
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0) continue;
            if (n == 0) return 0;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) {
                return errno;
            }
            kernelCopy = false;  // not offered here: the offsets are where copying left off
        }
        constexpr std::size_t kPiece = 256 * 1024;
        const auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);
        for (;;) {
            const ssize_t n = ::read(in, buffer.get(), kPiece);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(out, buffer.get() + done, static_cast<std::size_t>(n - done));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    return errno;
                }
                done += w;
            }
        }
    }
}

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Opens, creating it when missing, the directory `dir` by its path, links followed.
int openDirectoryPath(const std::string& dir, std::string& error) {
    int fd = openPath(dir, kDirectoryFlags);
    if (fd < 0 && errno == ENOENT) {
        if (const int made = makeDirectories(dir); made != 0) {
            error = failure("create directory", dir, made);
            return -1;
        }
        fd = openPath(dir, kDirectoryFlags);
    }
    if (fd < 0) error = failure("open directory", dir, errno);
    return fd;
}

// Opens the directory `parts` below the open directory `top` in one call that refuses every link
// on the way; -1 when the kernel does not offer the call or anything is in the way (a missing
// directory, a link), which the walk below then handles.
int openBeneath(int top, std::span<const std::string> parts) {
#ifdef SYS_openat2
    std::string relative;
    for (const std::string& part : parts) relative += (relative.empty() ? "" : "/") + part;
    struct open_how how {};
    how.flags = kDirectoryFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    return static_cast<int>(::syscall(SYS_openat2, top, relative.c_str(), &how, sizeof how));
#else
    (void)top;
    (void)parts;
    return -1;
#endif
}

// Opens the directory `parts` below `top` (shown as `shown`) part by part, creating missing ones
// and refusing links; errors other than a link name `destination`.
int walkBeneath(int top, std::span<const std::string> parts, std::string shown, const std::string& destination,
                std::string& error) {
    Descriptor dir(::dup(top));
    for (const std::string& part : parts) {
        shown = path::join(shown, part, PathStyle::posix);
        int fd = ::openat(dir.get(), part.c_str(), kDirectoryFlags | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) {
            if (::mkdirat(dir.get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
                error = failure("create directory", shown, errno);
                return -1;
            }
            fd = ::openat(dir.get(), part.c_str(), kDirectoryFlags | O_NOFOLLOW);
        }
        if (fd < 0) {
            const int openError = errno;
            struct stat status {};
            if (::fstatat(dir.get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
                error = "cannot write through the link " + shown;
            } else {
                error = failure("create", destination, openError);
            }
            return -1;
        }
        dir.reset(fd);
    }
    return dir.release();
}

// Opens `parts` below `top` (shown as `shown`) where the one-call open failed. In a fresh target
// that is mostly a directory not made yet inside one that exists: the deepest directory on the
// way that opens in one call is where the walk starts, not the top.
int walkDown(int top, std::span<const std::string> parts, std::string shown, const std::string& destination,
             std::string& error) {
    for (std::size_t depth = parts.size() - 1; depth > 0; --depth) {
        const Descriptor start(openBeneath(top, parts.first(depth)));
        if (start.get() < 0) continue;
        for (const std::string& part : parts.first(depth)) shown = path::join(shown, part, PathStyle::posix);
        return walkBeneath(start.get(), parts.subspan(depth), std::move(shown), destination, error);
    }
    return walkBeneath(top, parts, std::move(shown), destination, error);
}

bool upToDate(int sourceFd, const std::string& source, const EntryStat& sourceStat, int dir, const std::string& name,
              const std::string& destination, FileSyncResult& result) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    const EntryStat current = entryStatOf(st);
    if (current.size != sourceStat.size || current.modified != sourceStat.modified) return false;
    const ContentComparison same = compareFileContents(sourceFd, source, destination);
    if (!same.error.empty()) {
        result.error = same.error;
        return false;
    }
    if (!same.equal) return false;
    result.destination = current;
    return true;
}

}  // namespace

FileSyncer::FileSyncer(std::string target) : m_target(std::move(target)) {}

FileSyncer::~FileSyncer() {
    if (m_lastDirFd >= 0) ::close(m_lastDirFd);
    if (m_targetFd >= 0) ::close(m_targetFd);
}

int FileSyncer::openTarget(std::string& error) {
    if (m_targetFd < 0) m_targetFd = openDirectoryPath(m_target, error);
    return m_targetFd;
}

// Below the target no link is followed; a destination outside it is reached by its path.
int FileSyncer::openParent(const std::string& destination, std::string& name, std::string& error) {
    const std::size_t slash = destination.rfind('/');
    const bool plainName = slash != std::string::npos && slash + 1 < destination.size();
    if (m_lastDirFd >= 0 && m_lastDirKnown && plainName && slash == m_lastDir.size() &&
        destination.compare(0, slash, m_lastDir) == 0) {
        name = destination.substr(slash + 1);
        if (name != "." && name != "..") return m_lastDirFd;
    }

    int fd = -1;
    if (!path::isWithin(destination, m_target, PathStyle::posix)) {
        name = path::baseName(destination, PathStyle::posix);
        fd = openDirectoryPath(path::dirName(destination, PathStyle::posix), error);
    } else {
        std::vector<std::string> parts =
            path::split(path::relative(destination, m_target, PathStyle::posix), PathStyle::posix).parts;
        name = parts.back();
        parts.pop_back();
        const int top = openTarget(error);
        if (top < 0) return -1;
        if (parts.empty()) {
            fd = ::dup(top);
            if (fd < 0) error = failure("open directory", m_target, errno);
        } else {
            fd = openBeneath(top, parts);
            if (fd < 0) fd = walkDown(top, parts, path::normalize(m_target, PathStyle::posix), destination, error);
        }
    }
    if (fd < 0) return -1;
    if (m_lastDirFd >= 0) ::close(m_lastDirFd);
    m_lastDirFd = fd;
    // Kept for the next destination written with the same parent and a plain name after it.
    m_lastDirKnown = plainName && std::string_view(destination).substr(slash + 1) == name;
    if (m_lastDirKnown) m_lastDir.assign(destination, 0, slash);
    return fd;
}

// A fresh hidden name beside `name` for the copy that will take its place (splitmix64 steps from
// a secure seed; O_EXCL guards against a name that is taken all the same).
std::string FileSyncer::hiddenName(const std::string& name) {
    if (m_nameState == 0 && fillSecureRandom(&m_nameState, sizeof m_nameState)) {
        m_nameState = static_cast<std::uint64_t>(::getpid()) ^ reinterpret_cast<std::uintptr_t>(this);
    }
    m_nameState += 0x9E3779B97F4A7C15ull;
    std::uint64_t random = m_nameState;
    random = (random ^ (random >> 30)) * 0xBF58476D1CE4E5B9ull;
    random = (random ^ (random >> 27)) * 0x94D049BB133111EBull;
    random ^= random >> 31;
    char suffix[20];
    const int suffixLength =
        std::snprintf(suffix, sizeof suffix, ".qz%012llx", static_cast<unsigned long long>(random & 0xffffffffffffull));
    // The hidden name must fit the file system's limit of 255 bytes for one name, so a long name
    // gives up its tail (the copy is renamed to the whole name once written).
    constexpr std::size_t kNameMax = 255;
    const std::size_t kept = kNameMax - 1 - static_cast<std::size_t>(suffixLength);
    return "." + name.substr(0, kept) + suffix;
}

FileSyncResult FileSyncer::sync(int sourceFd, const std::string& source, const EntryStat& sourceStat,
                                const std::string& destination) {
    FileSyncResult result;
    std::string name;
    const int dir = openParent(destination, name, result.error);
    if (dir < 0) return result;
    if (upToDate(sourceFd, source, sourceStat, dir, name, destination, result)) {
        result.ok = true;
        return result;
    }
    if (!result.error.empty()) return result;

    struct stat sourceNow {};
    if (::lseek(sourceFd, 0, SEEK_SET) != 0 || ::fstat(sourceFd, &sourceNow) != 0) {
        result.error = failure("read", source, errno);
        return result;
    }
    const mode_t mode = sourceNow.st_mode & 0777;
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;

    // Every copy is written under a hidden name beside the destination and renamed into place once
    // complete, so a run that stops half-way never leaves a partial copy under the file's name.
    std::string written = hiddenName(name);
    Descriptor out(::openat(dir, written.c_str(), kCreate | O_NOFOLLOW, mode));
    for (int attempt = 0; attempt < 16 && out.get() < 0 && errno == EEXIST; ++attempt) {
        written = hiddenName(name);
        out.reset(::openat(dir, written.c_str(), kCreate | O_NOFOLLOW, mode));
    }
    if (out.get() < 0) {
        result.error = failure("create", destination, errno);
        return result;
    }

    const auto abandon = [&](const char* step, const std::string& path, int error) {
        result.error = failure(step, path, error);
        ::unlinkat(dir, written.c_str(), 0);
        return result;
    };
    // A failure of the copy itself names it by its path, put together only then.
    const auto abandonCopy = [&](const char* step, int error) {
        return abandon(step, path::join(path::dirName(destination, PathStyle::posix), written, PathStyle::posix),
                       error);
    };
    if (const int error = copyData(sourceFd, out.get()); error != 0) return abandonCopy("copy to", error);
    const struct timespec times[2] = {sourceNow.st_atim, sourceNow.st_mtim};
    struct stat copied {};
    if (::futimens(out.get(), times) != 0) return abandonCopy("set the time of", errno);
    if (::fstat(out.get(), &copied) != 0) return abandonCopy("read the status of", errno);
    if (out.close() != 0) return abandonCopy("write", errno);
    // A link standing at the destination's name is replaced, never written through.
    if (::renameat(dir, written.c_str(), dir, name.c_str()) != 0) return abandon("replace", destination, errno);
    result.ok = true;
    result.copied = true;
    result.destination = entryStatOf(copied);
    return result;
}

}  // namespace qz
