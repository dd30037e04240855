// Finding the files of a list that hold the same bytes, reading as little as possible: only files
// whose size another file shares are read, a first block splits same-size files before they are
// read whole, hard links to one file are read once, and every group of equal checksums is
// confirmed byte by byte (checksum collisions are easy to make).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/walker/source_files.h"

namespace qz {

struct DuplicateCandidate {
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t device = 0;  // device and inode tell hard links to one file apart from copies
    std::uint64_t inode = 0;
};

// Files with the same bytes: their crc64 and their indexes in the candidate list, ascending.
struct DuplicateGroup {
    std::uint64_t crc = 0;
    std::vector<std::size_t> members;
};

struct UnreadableFile {
    std::size_t index = 0;
    std::string error;
};

struct DuplicateSearch {
    std::vector<DuplicateGroup> groups;      // two or more members each, by their first member
    std::vector<UnreadableFile> unreadable;  // by index; these files are in no group
};

// Groups the candidates by content, hashing on all cores. With `source`, the files (paths below
// it) are opened through it, as the walk found them; without, by their paths.
DuplicateSearch searchDuplicates(const std::vector<DuplicateCandidate>& files, const SourceFiles* source = nullptr);

}  // namespace qz
