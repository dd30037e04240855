// The file status of one entry, as the walker reads it once per entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/results/date_time.h"

namespace qz {

// Kinds of file-system entries. The names are the texts the list command's type option takes.
enum class EntryType { file, directory, link, unixDomainSock, pipe, notFound, other };

// "file", "directory", "link", "unixDomainSock", "pipe", "notFound", "other".
std::string_view entryTypeName(EntryType type);

struct EntryStat {
    EntryType type = EntryType::notFound;
    std::uint32_t mode = 0;  // st_mode permission and special bits (the low 12 bits count)
    std::uint64_t size = 0;  // bytes
    DateTime modified{};     // modification time
    DateTime accessed{};
    DateTime changed{};
    std::uint64_t device = 0;  // st_dev and st_ino: tell hard links to one file apart from copies
    std::uint64_t inode = 0;
};

}  // namespace qz
