// Test helper: writes archives with any entries (links, devices, climbing or absolute names),
// which qz itself never writes, and lists archives back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/results/enums.h"

namespace qz::testing {

struct RawEntry {
    enum class Kind { file, directory, symlink, hardlink, fifo, charDevice };
    std::string name;
    Kind kind = Kind::file;
    std::string content;  // files
    std::string linkTo;   // links
    unsigned mode = 0644;
    std::int64_t mtime = 1700000000;
};

inline RawEntry rawFile(std::string name, std::string content) {
    return RawEntry{std::move(name), RawEntry::Kind::file, std::move(content), {}};
}
inline RawEntry rawDir(std::string name) { return RawEntry{std::move(name), RawEntry::Kind::directory, {}, {}}; }
inline RawEntry rawLink(std::string name, RawEntry::Kind kind, std::string to) {
    return RawEntry{std::move(name), kind, {}, std::move(to)};
}
inline RawEntry rawSpecial(std::string name, RawEntry::Kind kind) { return RawEntry{std::move(name), kind, {}, {}}; }

// Writes `entries` as an archive of `type` (tar formats are pax).
void writeRawArchive(const std::filesystem::path& file, ArchiveType type, const std::vector<RawEntry>& entries);

// Writes `entries` as a zip whose files are stored uncompressed, then changes one byte of the
// content of the entry named `damaged` (whose content must be unique in the file), so that its
// checksum no longer matches.
void writeDamagedZip(const std::filesystem::path& file, const std::vector<RawEntry>& entries,
                     const std::string& damaged);

struct ListedEntry {
    std::string name;
    std::string content;
    unsigned mode = 0;
    std::int64_t mtime = 0;
    std::int64_t size = 0;
};

// Every entry of an archive, its content read; `filter` and `format` get libarchive's names of
// the compression and the format found.
std::vector<ListedEntry> listArchive(const std::filesystem::path& file, std::string* filter = nullptr,
                                     std::string* format = nullptr);

}  // namespace qz::testing
