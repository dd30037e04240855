/*
 * Restricts a file or folder so that only its owner may use it, and creates empty files that start
 * out that way, with one version for Windows and one for POSIX. On Windows, restrictToOwner reads
 * the default DACL from the process token and sets it on the path as a protected DACL. On POSIX,
 * it sets 0700 on a directory and 0600 on anything else, and does nothing for links or for paths
 * that already have the wanted mode. createOwnerOnlyFile creates the file exclusively and calls
 * restrictToOwner only when the name already exists. Failures come back as error codes that
 * lastError builds from GetLastError or errno.
 */
#include "engine/platform/owner_only.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>

#include <memory>
#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qz {

namespace {

std::error_code lastError() {
#ifdef _WIN32
    return {static_cast<int>(::GetLastError()), std::system_category()};
#else
    return {errno, std::generic_category()};
#endif
}

}  // namespace

#ifdef _WIN32

std::error_code restrictToOwner(const std::filesystem::path& path) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return lastError();
    DWORD size = 0;
    ::GetTokenInformation(token, TokenDefaultDacl, nullptr, 0, &size);
    auto buffer = std::make_unique<unsigned char[]>(size);
    const bool read = size > 0 && ::GetTokenInformation(token, TokenDefaultDacl, buffer.get(), size, &size);
    // The error is captured before CloseHandle, which could overwrite the thread's last error.
    const std::error_code readError = read ? std::error_code() : lastError();
    ::CloseHandle(token);
    if (!read) return readError;
    auto* acl = reinterpret_cast<TOKEN_DEFAULT_DACL*>(buffer.get())->DefaultDacl;
    std::wstring name = path.wstring();
    const DWORD result = ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                                 DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                 nullptr, nullptr, acl, nullptr);
    // SetNamedSecurityInfoW returns its error rather than setting the last error, so the code is
    // built from the result.
    return result == ERROR_SUCCESS ? std::error_code()
                                   : std::error_code(static_cast<int>(result), std::system_category());
}

std::error_code createOwnerOnlyFile(const std::filesystem::path& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // CREATE_NEW fails on an existing name with ERROR_FILE_EXISTS; that case goes on to be
        // restricted like a new file.
        if (::GetLastError() != ERROR_FILE_EXISTS) return lastError();
    } else {
        ::CloseHandle(file);
    }
    return restrictToOwner(path);
}

#else

std::error_code restrictToOwner(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return lastError();
    // A link's own mode means nothing, and what it points to is not ours to change.
    if (S_ISLNK(status.st_mode)) return {};
    const mode_t wanted = S_ISDIR(status.st_mode) ? S_IRWXU : (S_IRUSR | S_IWUSR);
    // Masking with 07777 also compares the setuid, setgid and sticky bits, so any extra bit leads
    // to a chmod; an exact match needs none.
    if ((status.st_mode & 07777) == wanted) return {};
    return ::chmod(path.c_str(), wanted) == 0 ? std::error_code() : lastError();
}

std::error_code createOwnerOnlyFile(const std::filesystem::path& path) {
    // O_CREAT with O_EXCL fails on any existing name, a link included, instead of opening it; a
    // new file gets 0600 less the umask and needs no chmod.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd >= 0) return ::close(fd) == 0 ? std::error_code() : lastError();
    // Only an existing name falls through to restrictToOwner, which leaves a link as it is.
    if (errno != EEXIST) return lastError();
    return restrictToOwner(path);
}

#endif

}  // namespace qz
