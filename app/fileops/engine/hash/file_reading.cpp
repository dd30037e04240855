// Piecewise file reading with plain descriptors: one open, large sequential reads, no copies
// beyond the read buffer.
#include "engine/hash/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "engine/hash/crc64.h"
#include "engine/platform/long_path.h"

namespace qz {

namespace {

// Reads and comparisons move through a file in pieces of this many bytes, 262144.
constexpr std::size_t kPieceSize = 256 * 1024;

std::string failure(const char* step, const std::string& path, int error) {
    // For example, "cannot open /a/b: No such file or directory"; the cause comes from strerror on
    // the errno of the failed step.
    return std::string("cannot ") + step + " " + path + ": " + std::strerror(error);
}

// A read-only descriptor that closes itself. Opened without blocking and kept only for a regular
// file, so that a pipe or a device put in the place of a listed file cannot hold the run.
class InputFile {
public:
    // A descriptor passed in (fd >= 0) is only borrowed: it is still checked to be a regular file,
    // but it is never closed here.
    InputFile(const std::string& path, int fd = -1) : m_fd(fd), m_owned(fd < 0) {
        // O_NONBLOCK makes opening a FIFO that has no writer return at once instead of waiting, so
        // the fstat below can refuse it.
        if (m_owned) m_fd = openPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat status {};
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
            m_error = failure("open", path, errno);
        } else if (!S_ISREG(status.st_mode)) {
            // A directory can be opened read-only, so it is refused only here, by its mode.
            m_error = "cannot open " + path + ": not a regular file";
        }
        // After any failure m_fd is -1, and a descriptor this object opened is released at once.
        if (!m_error.empty()) close();
    }
    ~InputFile() { close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // "" when open, else what failed.
    const std::string& error() const { return m_error; }
    // Fills `buffer` up to `size` bytes, short only at the end of the file; -1 on a read error.
    long fill(unsigned char* buffer, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(m_fd, buffer + done, size - done);
            if (n == 0) break;
            if (n < 0) {
                // A read cut short by a signal is retried, so an interruption is never taken for
                // the end of the file or for an error.
                if (errno == EINTR) continue;
                return -1;
            }
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    }

private:
    void close() {
        if (m_owned && m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    bool m_owned;
    std::string m_error;
};

}  // namespace

// Passing -1 makes InputFile open the path itself and close it again when the call ends.
FileCrc crc64OfFile(const std::string& path, std::uint64_t limit) { return crc64OfFile(-1, path, limit); }

FileCrc crc64OfFile(int fd, const std::string& path, std::uint64_t limit) {
    FileCrc result;
    InputFile file(path, fd);
    if (!file.error().empty()) {
        result.error = file.error();
        return result;
    }
    // With a limit below one piece, each read asks for only `limit` bytes; for example, limit 3
    // reads 3 bytes once.
    const std::size_t pieceSize = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, limit));
    // A limit of 0 would give a zero-size buffer, so at least one byte is allocated; the loop then
    // never runs and the checksum is crc64 of no bytes, 0.
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(std::max<std::size_t>(pieceSize, 1));
    Crc64 crc;
    std::uint64_t left = limit;
    while (left > 0) {
        const long n = file.fill(buffer.get(), static_cast<std::size_t>(std::min<std::uint64_t>(pieceSize, left)));
        if (n < 0) {
            result.error = failure("read", path, errno);
            return result;
        }
        crc.update(buffer.get(), static_cast<std::size_t>(n));
        left -= static_cast<std::uint64_t>(n);
        // fill is short only at the end of the file, so a short piece ends the loop without
        // another read that would return 0.
        if (static_cast<std::size_t>(n) < pieceSize) break;
    }
    result.crc = crc.value();
    return result;
}

ContentComparison compareFileContents(const std::string& first, const std::string& second) {
    return compareFileContents(-1, first, -1, second);
}

ContentComparison compareFileContents(int firstFd, const std::string& first, const std::string& second) {
    return compareFileContents(firstFd, first, -1, second);
}

// Each failure sets failed to 1 or 2 so that the caller knows which file could not be read.
ContentComparison compareFileContents(int firstFd, const std::string& first, int secondFd, const std::string& second) {
    ContentComparison result;
    InputFile a(first, firstFd);
    if (!a.error().empty()) {
        result.error = a.error();
        result.failed = 1;
        return result;
    }
    // The second file is opened only after the first has passed, so an error names only one file.
    InputFile b(second, secondFd);
    if (!b.error().empty()) {
        result.error = b.error();
        result.failed = 2;
        return result;
    }
    // One allocation holds both pieces: the first half belongs to A and the second half to B.
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(2 * kPieceSize);
    unsigned char* const pieceA = buffer.get();
    unsigned char* const pieceB = buffer.get() + kPieceSize;
    for (;;) {
        const long na = a.fill(pieceA, kPieceSize);
        if (na < 0) {
            result.error = failure("read", first, errno);
            result.failed = 1;
            return result;
        }
        const long nb = b.fill(pieceB, kPieceSize);
        if (nb < 0) {
            result.error = failure("read", second, errno);
            result.failed = 2;
            return result;
        }
        // Unequal counts mean one file ended earlier, so the files differ, with `equal` still
        // false and no error.
        if (na != nb || std::memcmp(pieceA, pieceB, static_cast<std::size_t>(na)) != 0) return result;
        // For equal counts, a short piece is the end of both files. For example, two files of
        // exactly 262144 bytes match in a full piece, then both give 0 bytes, and the loop ends
        // equal.
        if (static_cast<std::size_t>(na) < kPieceSize) break;
    }
    result.equal = true;
    return result;
}

}  // namespace qz
