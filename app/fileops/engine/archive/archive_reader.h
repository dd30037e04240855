// Reads an archive file entry by entry. The compression (gzip, bzip2, xz or none) and the format
// are recognised from the content, never from the file's name. A gzip stream is decompressed on a
// thread of its own, ahead of the entries' handling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/archive/archive_handle.h"
#include "engine/archive/gzip_prefetch.h"

namespace qz {

// The formats a reader accepts.
enum class ArchiveFormats { tar, tarAndZip };

class ArchiveReader {
public:
    enum class Next { entry, end, failed };

    explicit ArchiveReader(ArchiveFormats formats);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // Opens the file; false with error() set when it cannot be opened. `systemError()` then tells
    // whether the file itself could not be opened (rather than its content not being understood).
    bool open(const std::string& path);
    bool systemError() const { return m_systemError; }

    // Moves to the next entry. A damaged header that libarchive can skip is reported through
    // warning() and reading goes on; `failed` ends the archive.
    Next next();
    archive_entry* entry() const { return m_entry; }

    // The entry's name as UTF-8 (as stored when it has no UTF-8 form).
    std::string entryName() const;

    // The next block of the entry's content at `offset`; false at the end (size 0) or when the
    // archive cannot be read further (`failed` true, error() set). A content that libarchive finds
    // damaged but can read past (a bad checksum, an entry it gives up on) is reported through
    // damage(), as bsdtar reports it; the blocks that follow belong to the same entry.
    bool readBlock(const void*& data, std::size_t& size, std::int64_t& offset, bool& failed);
    // Why the current entry's content is damaged; "" when it is not.
    const std::string& damage() const { return m_damage; }

    // The compression and format found, as libarchive names them ("gzip POSIX ustar format").
    std::string describe() const;

    const std::string& error() const { return m_error; }
    // A warning left by the last next() call; "" when there was none.
    const std::string& warning() const { return m_warning; }

private:
    ArchiveFormats m_formats;
    ArchiveReadHandle m_archive;
    std::unique_ptr<GzipPrefetch> m_gzip;
    archive_entry* m_entry = nullptr;
    int m_fd = -1;
    bool m_systemError = false;
    std::string m_error;
    std::string m_warning;
    std::string m_damage;
};

}  // namespace qz
