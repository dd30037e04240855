// The streaming archive writer over libarchive.
#include "engine/archive/archive_writer.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/archive/utf8_locale.h"

namespace qz {

namespace {

// The size in bytes (1 << 20, that is 1048576) of the buffer that copyContent reads source files
// through. open sizes m_buffer to it only after the archive has started.
constexpr std::size_t kBufferSize = 1 << 20;

// Sets the format and the compression of `type`; an error text when libarchive refuses.
std::string configure(archive* handle, ArchiveType type) {
    // Only zip selects the zip format. Every other type is written as restricted pax tar, and the
    // compression filter is chosen by the switch below.
    const bool zip = type == ArchiveType::zip;
    int status = zip ? archive_write_set_format_zip(handle) : archive_write_set_format_pax_restricted(handle);
    if (status == ARCHIVE_OK) {
        switch (type) {
        case ArchiveType::tbz:
            status = archive_write_add_filter_bzip2(handle);
            break;
        case ArchiveType::txz:
            status = archive_write_add_filter_xz(handle);
            // xz compresses blocks of the stream side by side; the output stays one xz stream. Only a
            // hint: a build without threads compresses on one core.
            if (status == ARCHIVE_OK) archive_write_set_filter_option(handle, "xz", "threads", "0");
            break;
        case ArchiveType::tgz:  // compressed by ParallelGzip
        case ArchiveType::tar:
        case ArchiveType::zip:
            break;
        }
    }
    // This is set only once the zip format is in place, since the option is addressed to the "zip"
    // format by name.
    if (status == ARCHIVE_OK && zip) status = archive_write_set_format_option(handle, "zip", "compression", "deflate");
    // A compressed stream needs no padding of its last block.
    if (status == ARCHIVE_OK && type != ArchiveType::tar) status = archive_write_set_bytes_in_last_block(handle, 1);
    // An empty string means success, which is how open tests the result.
    return status == ARCHIVE_OK ? std::string() : archiveErrorText(handle);
}

// This is the write callback of a tgz archive. libarchive hands it the tar stream, which goes to
// ParallelGzip rather than to the file. Returning the full size reports every byte as taken. On -1
// with archive_set_error, the failing libarchive call reports the gzip error through
// archiveErrorText.
la_ssize_t writeToGzip(archive* handle, void* gzip, const void* data, size_t size) {
    auto* stream = static_cast<ParallelGzip*>(gzip);
    if (stream->write(data, size)) return static_cast<la_ssize_t>(size);
    archive_set_error(handle, EIO, "%s", stream->error().c_str());
    return -1;
}

}  // namespace

ArchiveWriter::ArchiveWriter(std::string destination, ArchiveType type)
    : m_type(type), m_file(std::move(destination)) {}

// It stores the text for error() and returns false, so each failing path can end with `return
// failed(...)`.
bool ArchiveWriter::failed(std::string error) {
    m_error = std::move(error);
    return false;
}

bool ArchiveWriter::open() {
    const ScopedUtf8Locale utf8;
    m_archive = newArchiveWriter();
    m_entry = newArchiveEntry();
    // The format is configured before the temporary file is created, so a type libarchive refuses
    // leaves no file behind.
    if (std::string error = configure(m_archive.get(), m_type); !error.empty()) {
        return failed("archive " + m_file.destination() + ": " + error);
    }
    if (!m_file.open()) return failed(m_file.error());
    int status = ARCHIVE_OK;
    // For tgz, libarchive gets only a write callback, and ParallelGzip owns the compressed output
    // on the file's descriptor. finish must therefore end m_gzip after closing the archive.
    if (m_type == ArchiveType::tgz) {
        m_gzip = std::make_unique<ParallelGzip>(m_file.fd());
        status = archive_write_open2(m_archive.get(), m_gzip.get(), nullptr, writeToGzip, nullptr, nullptr);
    } else {
        status = archive_write_open_fd(m_archive.get(), m_file.fd());
    }
    if (status != ARCHIVE_OK) {
        return failed("write " + m_file.destination() + ": " + archiveErrorText(m_archive.get()));
    }
    m_buffer.resize(kBufferSize);
    return true;
}

bool ArchiveWriter::addFile(std::string_view name, const ReadFile& file, std::optional<std::uint32_t> mode) {
    // A ReadFile that failed to open or read is reported before any header is written, so the
    // archive never gets a half-written entry for it.
    if (!file.error().empty()) return failed(file.error());
    const struct stat& status = file.status();
    const ScopedUtf8Locale utf8;
    archive_entry* entry = m_entry.get();
    // One entry object is reused for every file, and clearing drops the previous file's fields.
    archive_entry_clear(entry);
    const std::string entryName(name);
    archive_entry_copy_pathname(entry, entryName.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    // 07777 keeps the set-ID and sticky bits along with rwx. A given `mode` replaces all of them.
    archive_entry_set_perm(entry, mode ? *mode : (status.st_mode & 07777));
    archive_entry_set_size(entry, status.st_size);
    // Nanoseconds are dropped, so a time of 100.9 s is stored as 100.
    archive_entry_set_mtime(entry, status.st_mtim.tv_sec, 0);

    // A warning counts as success. Only the codes below ARCHIVE_WARN end the add.
    if (archive_write_header(m_archive.get(), entry) < ARCHIVE_WARN) {
        return failed("write " + m_file.destination() + ", " + entryName + ": " + archiveErrorText(m_archive.get()));
    }
    const std::vector<char>& head = file.head();
    if (!head.empty() && archive_write_data(m_archive.get(), head.data(), head.size()) < 0) {
        return failed("write " + m_file.destination() + ": " + archiveErrorText(m_archive.get()));
    }
    // The rest is st_size less the head. For a 3145728-byte file with a 65536-byte head, 3080192
    // bytes follow, in reads of 1048576, 1048576 and 983040. copyContent sets the error itself.
    if (file.more() && !copyContent(file.fd(), file.path(), status.st_size - static_cast<std::int64_t>(head.size()))) {
        return false;
    }
    if (archive_write_finish_entry(m_archive.get()) < ARCHIVE_WARN) {
        return failed("write " + m_file.destination() + ", " + entryName + ": " + archiveErrorText(m_archive.get()));
    }
    return true;
}

bool ArchiveWriter::copyContent(int fd, const std::string& path, std::int64_t size) {
    // Writes exactly the size in the header; a file that shrank meanwhile is padded by libarchive.
    std::int64_t left = size;
    while (left > 0) {
        // Each read asks for at most one buffer, and less on the last pass. A file that grew since
        // its stat is read only up to `size`.
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, m_buffer.size()));
        const ssize_t got = ::read(fd, m_buffer.data(), want);
        if (got < 0) {
            // A read interrupted by a signal is retried without losing bytes.
            if (errno == EINTR) continue;
            return failed(systemErrorText("read", path, errno));
        }
        if (got == 0) break;
        if (archive_write_data(m_archive.get(), m_buffer.data(), static_cast<std::size_t>(got)) < 0) {
            return failed("write " + m_file.destination() + ": " + archiveErrorText(m_archive.get()));
        }
        // A short read only lowers `left` by what arrived, and the loop asks again.
        left -= got;
    }
    return true;
}

bool ArchiveWriter::finish() {
    const ScopedUtf8Locale utf8;
    // Closing writes the archive trailer, which for tgz still passes through writeToGzip. Only
    // after that may the gzip stream be ended.
    if (archive_write_close(m_archive.get()) != ARCHIVE_OK) {
        return failed("write " + m_file.destination() + ": " + archiveErrorText(m_archive.get()));
    }
    if (m_gzip && !m_gzip->finish()) return failed("write " + m_file.destination() + ": " + m_gzip->error());
    // The temporary file replaces the destination only after every earlier step succeeded.
    if (!m_file.commit()) return failed(m_file.error());
    return true;
}

}  // namespace qz
