// The bounded, regular-file-only read of a configuration file.
#include "engine/config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/config/config_error.h"

namespace qz {

namespace {

// Owns one descriptor and closes it on every exit from readConfigFile, including each throw.
// Copies are deleted so the descriptor is closed once. A negative value from a failed open is
// never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Whole mebibytes are shown as MiB and anything else in bytes: 16777216 gives "16 MiB", 1000 gives
// "1000 bytes", and 0 gives "0 bytes".
std::string capText(std::uint64_t cap) {
    if (cap != 0 && cap % (std::uint64_t{1} << 20) == 0) return std::to_string(cap >> 20) + " MiB";
    return std::to_string(cap) + " bytes";
}

}  // namespace

std::string readConfigFile(const std::string& path, std::uint64_t cap) {
    const std::string what = "config file " + path;
#ifdef _WIN32
    const int flags = O_RDONLY | O_BINARY;
#else
    // Not blocking, so that opening a FIFO returns at once and the type check below refuses it.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
#endif
    const FileDescriptor file(::open(path.c_str(), flags));
    // errno is saved first because stat may overwrite it. stat only turns a directory into a
    // clearer message; any other failure reports the open's own error.
    if (file.get() < 0) {
        const int error = errno;
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) throw ConfigError(what + " is a directory");
        throw ConfigError(what + " cannot be read: " + std::strerror(error));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) throw ConfigError(what + " cannot be read: " + std::strerror(errno));
    if (S_ISDIR(status.st_mode)) throw ConfigError(what + " is a directory");
    if (!S_ISREG(status.st_mode)) throw ConfigError(what + " is not a regular file");
    const auto tooLarge = [&] { return ConfigFileTooLarge(what + " is larger than the cap of " + capText(cap)); };
    // A reported size of zero is not refused here. The loop below still enforces the cap on the
    // bytes actually read.
    if (status.st_size > 0 && static_cast<std::uint64_t>(status.st_size) > cap) throw tooLarge();

    // The file may grow while it is read: the read stops one byte past the cap.
    std::string text;
    // Reads in chunks of 64 KiB held on the stack.
    char buffer[64 * 1024];
    while (true) {
        const auto n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            throw ConfigError(what + " cannot be read: " + std::strerror(errno));
        }
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
        // The cap is checked after every append, so a file that grows after fstat is still refused
        // once the bytes read pass the cap. With a cap of 0, any non-empty read throws.
        if (text.size() > cap) throw tooLarge();
    }
}

}  // namespace qz
