// Streams regular files into a new archive file of one ArchiveType: a pax tar (plain, gzip,
// bzip2 or xz compressed) or a zip. Files come opened, with their first bytes read; the archive
// is written under a temporary name and replaces its destination only when it is complete. The
// gzip of a tgz is compressed on all cores.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/archive_handle.h"
#include "engine/archive/file_read_ahead.h"
#include "engine/archive/parallel_gzip.h"
#include "engine/archive/temp_file.h"
#include "engine/results/enums.h"

namespace qz {

class ArchiveWriter {
public:
    ArchiveWriter(std::string destination, ArchiveType type);

    // Creates the temporary file and starts the archive; false with error() set on failure.
    bool open();

    // Adds the opened regular `file` under `name` ("/" separated), with its own permission bits
    // unless `mode` is given, its modification time in whole seconds and its size; the rest of its
    // content is read now. False with error() set when the file could not be opened or read, or
    // the archive cannot be written.
    bool addFile(std::string_view name, const ReadFile& file, std::optional<std::uint32_t> mode = {});

    // Ends the archive and renames it over the destination; false with error() set on failure.
    bool finish();

    const std::string& error() const { return m_error; }

private:
    bool failed(std::string error);
    bool copyContent(int fd, const std::string& path, std::int64_t size);

    ArchiveType m_type;
    ReplacingFile m_file;
    std::unique_ptr<ParallelGzip> m_gzip;  // tgz: the tar stream is compressed on all cores
    ArchiveWriteHandle m_archive;
    ArchiveEntryHandle m_entry;
    std::vector<char> m_buffer;
    std::string m_error;
};

}  // namespace qz
