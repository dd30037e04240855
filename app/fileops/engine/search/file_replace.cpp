// The temporary-file-and-rename replacement of a file's content.
#include "engine/search/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace qz {

namespace {

constexpr std::size_t kNamePart = 200;

std::string failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string replaceFileContent(const std::string& path, std::string_view content, mode_t mode) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return failure("cannot resolve " + path, errno);
    const std::string target = resolved;
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == 0 ? "/" : target.substr(0, slash);
    // The file's own name (shortened, so that the temporary name stays within the name limit)
    // tells what a temporary file left by a crash belonged to.
    std::string temporary = target.substr(0, slash + 1) + "." + target.substr(slash + 1, kNamePart) + ".qz-XXXXXX";

    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure("cannot create a temporary file in " + directory, errno);
    std::string error;
    if (!writeAll(fd, content)) {
        error = failure("cannot write " + temporary, errno);
    } else if (::fchmod(fd, mode & 07777) != 0) {
        error = failure("cannot set the permissions of " + temporary, errno);
    } else if (::fsync(fd) != 0) {
        error = failure("cannot flush " + temporary, errno);
    }
    if (::close(fd) != 0 && error.empty()) error = failure("cannot write " + temporary, errno);
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = failure("cannot replace " + target, errno);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    // Make the rename itself durable; the content is in place either way.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return "";
}

}  // namespace qz
