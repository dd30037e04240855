// Owning handles for libarchive objects, and the text of a handle's last error.
#pragma once

#include <memory>
#include <string>

struct archive;
struct archive_entry;

namespace qz {

struct ArchiveReadFree {
    void operator()(archive* handle) const;
};
struct ArchiveWriteFree {
    void operator()(archive* handle) const;
};
struct ArchiveEntryFree {
    void operator()(archive_entry* entry) const;
};

using ArchiveReadHandle = std::unique_ptr<archive, ArchiveReadFree>;
using ArchiveWriteHandle = std::unique_ptr<archive, ArchiveWriteFree>;
using ArchiveEntryHandle = std::unique_ptr<archive_entry, ArchiveEntryFree>;

ArchiveReadHandle newArchiveReader();
ArchiveWriteHandle newArchiveWriter();
ArchiveEntryHandle newArchiveEntry();

// The handle's last error message, with the system error's text when one was recorded.
std::string archiveErrorText(archive* handle);

// "<what> <path>: <strerror(error)>".
std::string systemErrorText(const std::string& what, const std::string& path, int error);

}  // namespace qz
