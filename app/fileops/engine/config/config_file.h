// Reading a configuration file: only a regular file, and only up to a size cap, so that a device,
// a FIFO or a huge file named as configuration can neither block a reader nor exhaust memory.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// The cap on a configuration file's size unless the caller sets another: 16 MiB.
inline constexpr std::uint64_t kDefaultConfigFileCap = std::uint64_t{16} << 20;

// The whole text of the file at `path`. Throws ConfigError, whose message starts with
// "config file <path>", when the path is not a regular file (a directory, a device, a FIFO) or
// cannot be read; ConfigFileTooLarge when it is larger than `cap` bytes.
std::string readConfigFile(const std::string& path, std::uint64_t cap = kDefaultConfigFileCap);

}  // namespace qz
