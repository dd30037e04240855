// One file's sync with descriptors: copy_file_range in the kernel (read and write where it is not
// offered), futimens for the time, rename for an atomic replacement. Every path may be longer
// than PATH_MAX.
#include "engine/mirror/file_sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

// A fresh hidden name beside `destination` for the copy that will take its place.
std::string siblingName(const std::string& destination) {
    std::uint64_t random = 0;
    if (fillSecureRandom(&random, sizeof random)) random = static_cast<std::uint64_t>(::getpid());  // O_EXCL still guards
    const std::string dir = path::dirName(destination, PathStyle::posix);
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, ".qz%012llx", static_cast<unsigned long long>(random & 0xffffffffffffull));
    return path::join(dir, "." + path::baseName(destination, PathStyle::posix) + suffix, PathStyle::posix);
}

bool upToDate(const std::string& source, const EntryStat& sourceStat, const std::string& destination,
              FileSyncResult& result) {
    struct stat st {};
    if (statPath(destination, st) != 0 || !S_ISREG(st.st_mode)) return false;
    const EntryStat current = entryStatOf(st);
    if (current.size != sourceStat.size || current.modified != sourceStat.modified) return false;
    const ContentComparison same = compareFileContents(source, destination);
    if (!same.error.empty()) {
        result.error = same.error;
        return false;
    }
    if (!same.equal) return false;
    result.destination = current;
    return true;
}

}  // namespace

FileSyncResult syncFile(const std::string& source, const EntryStat& sourceStat, const std::string& destination) {
    FileSyncResult result;
    if (upToDate(source, sourceStat, destination, result)) {
        result.ok = true;
        return result;
    }
    if (!result.error.empty()) return result;

    Descriptor in(openPath(source, O_RDONLY | O_CLOEXEC));
    struct stat sourceNow {};
    if (in.get() < 0 || ::fstat(in.get(), &sourceNow) != 0) {
        result.error = failure("open", source, errno);
        return result;
    }
    const mode_t mode = sourceNow.st_mode & 0777;
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;

    // Every copy is written under a hidden name beside the destination and renamed into place once
    // complete, so a run that stops half-way never leaves a partial copy under the file's name.
    std::string written = siblingName(destination);
    Descriptor out(openPath(written, kCreate, mode));
    if (out.get() < 0 && errno == ENOENT) {
        const std::string dir = path::dirName(destination, PathStyle::posix);
        if (const int error = makeDirectories(dir); error != 0) {
            result.error = failure("create directory", dir, error);
            return result;
        }
        out.reset(openPath(written, kCreate, mode));
    }
    for (int attempt = 0; attempt < 16 && out.get() < 0 && errno == EEXIST; ++attempt) {
        written = siblingName(destination);
        out.reset(openPath(written, kCreate, mode));
    }
    if (out.get() < 0) {
        result.error = failure("create", destination, errno);
        return result;
    }

    const auto abandon = [&](const char* step, const std::string& path, int error) {
        result.error = failure(step, path, error);
        const PathAt copy(written);
        ::unlinkat(copy.dir(), copy.name(), 0);
        return result;
    };
    if (const int error = copyData(in.get(), out.get()); error != 0) return abandon("copy to", written, error);
    const struct timespec times[2] = {sourceNow.st_atim, sourceNow.st_mtim};
    struct stat copied {};
    if (::futimens(out.get(), times) != 0) return abandon("set the time of", written, errno);
    if (::fstat(out.get(), &copied) != 0) return abandon("read the status of", written, errno);
    if (out.close() != 0) return abandon("write", written, errno);
    const PathAt from(written);
    const PathAt to(destination);
    if (::renameat(from.dir(), from.name(), to.dir(), to.name()) != 0) return abandon("replace", destination, errno);
    result.ok = true;
    result.copied = true;
    result.destination = entryStatOf(copied);
    return result;
}

}  // namespace qz
