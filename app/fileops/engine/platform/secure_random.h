// The operating system's cryptographically secure random source. It keeps no state of its own:
// every call reads the kernel's generator, which the whole process shares.
#pragma once

#include <cstddef>
#include <system_error>

namespace qz {

// Fills `size` bytes at `data` with secure random bytes; returns the OS error when the source fails.
std::error_code fillSecureRandom(void* data, std::size_t size);

}  // namespace qz
