// The naming rule of archive files and the suffix tests that tell an archive by its name: which
// file an archive action writes for a target path, and which files unarchive and decompress take.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/results/enums.h"

namespace qz {

struct ArchiveSuffixType {
    std::string_view suffix;
    ArchiveType type;
};

// Archive suffixes and the type each names, longest suffix of a type first.
inline constexpr std::array<ArchiveSuffixType, 8> archiveSuffixTypes{{
    {"tar.gz", ArchiveType::tgz},
    {"tgz", ArchiveType::tgz},
    {"tar.bz2", ArchiveType::tbz},
    {"tbz", ArchiveType::tbz},
    {"tar.xz", ArchiveType::txz},
    {"txz", ArchiveType::txz},
    {"tar", ArchiveType::tar},
    {"zip", ArchiveType::zip},
}};

// The names unarchive takes as tar archives.
inline constexpr std::array<std::string_view, 3> tarArchiveSuffixes{"tar", "tgz", "tar.gz"};

// True when the path's last component, lower-cased, ends with one of the suffixes (a plain text
// test: "guitar" ends with "tar").
bool hasArchiveSuffix(std::string_view path, std::span<const std::string_view> suffixes = tarArchiveSuffixes);

// The suffixes of archiveSuffixTypes, in its order.
std::span<const std::string_view> allArchiveSuffixes();

struct ArchiveTarget {
    std::string file;
    ArchiveType type;
};

// The archive file written for `target` and its type: a target that already names an archive
// keeps its name and type; any other extension is replaced by the default type's name; a target
// that does not end with the type's name gets an archive next to it named after its last
// component in lower case.
ArchiveTarget archiveTargetFor(std::string_view target, ArchiveType defaultType);

}  // namespace qz
