// Secure random bytes: getrandom(2) on Linux, BCryptGenRandom on Windows.
#include "engine/platform/secure_random.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <sys/random.h>
#endif

namespace qz {

std::error_code fillSecureRandom(void* data, std::size_t size) {
    auto* out = static_cast<unsigned char*>(data);
#ifdef _WIN32
    while (size > 0) {
        const auto chunk = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 30));
        if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
            return std::make_error_code(std::errc::io_error);
        }
        out += chunk;
        size -= chunk;
    }
#else
    // getrandom may return fewer bytes than asked for large requests or when a signal arrives.
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {errno, std::generic_category()};
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
#endif
    return {};
}

}  // namespace qz
