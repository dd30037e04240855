// Owning handles for libarchive objects.
#include "engine/archive/archive_handle.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace qz {

// Each deleter frees with the libarchive call that matches how the handle was made.
void ArchiveReadFree::operator()(archive* handle) const { archive_read_free(handle); }
void ArchiveWriteFree::operator()(archive* handle) const { archive_write_free(handle); }
void ArchiveEntryFree::operator()(archive_entry* entry) const { archive_entry_free(entry); }

// A null result from libarchive becomes std::bad_alloc, so callers always get a non-null handle.
ArchiveReadHandle newArchiveReader() {
    ArchiveReadHandle handle(archive_read_new());
    if (!handle) throw std::bad_alloc();
    return handle;
}

ArchiveWriteHandle newArchiveWriter() {
    ArchiveWriteHandle handle(archive_write_new());
    if (!handle) throw std::bad_alloc();
    return handle;
}

ArchiveEntryHandle newArchiveEntry() {
    ArchiveEntryHandle entry(archive_entry_new());
    if (!entry) throw std::bad_alloc();
    return entry;
}

// For example, "Write failed" with errno ENOSPC becomes "Write failed: No space left on device".
// An errno of zero or below adds nothing.
std::string archiveErrorText(archive* handle) {
    const char* message = archive_error_string(handle);
    std::string text = message != nullptr ? message : "unknown archive error";
    const int error = archive_errno(handle);
    // libarchive marks format and usage errors with EILSEQ and EINVAL; only other system errors
    // add their text.
    if (error > 0 && error != EILSEQ && error != EINVAL) {
        const std::string system = std::strerror(error);
        // The system text is appended only when libarchive's message does not already contain it.
        if (text.find(system) == std::string::npos) text += ": " + system;
    }
    return text;
}

std::string systemErrorText(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

}  // namespace qz
