// Piecewise file reading with plain descriptors: one open, large sequential reads, no copies
// beyond the read buffer.
#include "engine/hash/file_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/hash/crc64.h"
#include "engine/platform/long_path.h"

namespace qz {

namespace {

constexpr std::size_t kPieceSize = 256 * 1024;

std::string failure(const char* step, const std::string& path, int error) {
    return std::string("cannot ") + step + " " + path + ": " + std::strerror(error);
}

// A read-only descriptor that closes itself.
class InputFile {
public:
    explicit InputFile(const std::string& path) : m_fd(openPath(path, O_RDONLY | O_CLOEXEC)) {}
    ~InputFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Fills `buffer` up to `size` bytes, short only at the end of the file; -1 on a read error.
    long fill(unsigned char* buffer, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(m_fd, buffer + done, size - done);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    }

private:
    int m_fd;
};

}  // namespace

FileCrc crc64OfFile(const std::string& path, std::uint64_t limit) {
    FileCrc result;
    InputFile file(path);
    if (!file.isOpen()) {
        result.error = failure("open", path, errno);
        return result;
    }
    const std::size_t pieceSize = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, limit));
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
        if (static_cast<std::size_t>(n) < pieceSize) break;
    }
    result.crc = crc.value();
    return result;
}

ContentComparison compareFileContents(const std::string& first, const std::string& second) {
    ContentComparison result;
    InputFile a(first);
    if (!a.isOpen()) {
        result.error = failure("open", first, errno);
        result.failed = 1;
        return result;
    }
    InputFile b(second);
    if (!b.isOpen()) {
        result.error = failure("open", second, errno);
        result.failed = 2;
        return result;
    }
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
        if (na != nb || std::memcmp(pieceA, pieceB, static_cast<std::size_t>(na)) != 0) return result;
        if (static_cast<std::size_t>(na) < kPieceSize) break;
    }
    result.equal = true;
    return result;
}

}  // namespace qz
