// The archive reader over libarchive.
#include "engine/archive/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/archive/utf8_locale.h"

namespace qz {

namespace {

// The block size for reading straight from the descriptor: 64 KiB.
constexpr std::size_t kBlockSize = 1 << 16;

// The read callback for archive_read_open2 passes on each block the prefetcher yields. A false
// next() records the prefetcher's error on the handle and returns -1, which libarchive treats as a
// read failure.
la_ssize_t readFromGzip(archive* handle, void* gzip, const void** data) {
    auto* stream = static_cast<GzipPrefetch*>(gzip);
    std::size_t size = 0;
    if (stream->next(*data, size)) return static_cast<la_ssize_t>(size);
    archive_set_error(handle, -1, "%s", stream->error().c_str());
    return -1;
}

}  // namespace

ArchiveReader::ArchiveReader(ArchiveFormats formats) : m_formats(formats) {}

// The archive handle is freed before the prefetcher it reads from, and both are freed before the
// descriptor they use is closed.
ArchiveReader::~ArchiveReader() {
    m_archive.reset();
    m_gzip.reset();
    if (m_fd >= 0) ::close(m_fd);
}

bool ArchiveReader::open(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        // This is the only place that sets m_systemError, which separates an unopenable file from
        // content that libarchive rejects.
        m_systemError = true;
        m_error = systemErrorText("open", path, errno);
        return false;
    }
    const ScopedUtf8Locale utf8;
    m_archive = newArchiveReader();
    archive* handle = m_archive.get();
    // Only the built-in codecs: no filter that runs an outside program.
    archive_read_support_filter_gzip(handle);
    archive_read_support_filter_bzip2(handle);
    archive_read_support_filter_xz(handle);
    archive_read_support_format_tar(handle);
    // The empty format lets an empty file read as an archive with no entries instead of an error.
    archive_read_support_format_empty(handle);
    if (m_formats == ArchiveFormats::tarAndZip) archive_read_support_format_zip(handle);
    int status = ARCHIVE_OK;
    // A gzip stream goes through GzipPrefetch, so libarchive sees already inflated data; for that
    // reason describe() names "gzip" itself.
    if (GzipPrefetch::looksLikeGzip(m_fd)) {
        m_gzip = std::make_unique<GzipPrefetch>(m_fd);
        status = archive_read_open2(handle, m_gzip.get(), nullptr, readFromGzip, nullptr, nullptr);
    } else {
        status = archive_read_open_fd(handle, m_fd, kBlockSize);
    }
    // The descriptor stays open on failure and is closed by the destructor.
    if (status != ARCHIVE_OK) {
        m_error = archiveErrorText(handle);
        return false;
    }
    return true;
}

ArchiveReader::Next ArchiveReader::next() {
    const ScopedUtf8Locale utf8;
    m_warning.clear();
    m_damage.clear();
    // Entries libarchive gives up on (ARCHIVE_FAILED) or asks to retry are skipped with a warning,
    // as long as the archive itself stays readable.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int status = archive_read_next_header(m_archive.get(), &m_entry);
        if (status == ARCHIVE_OK) return Next::entry;
        if (status == ARCHIVE_EOF) return Next::end;
        if (status == ARCHIVE_FATAL) break;
        m_warning = archiveErrorText(m_archive.get());
        if (status == ARCHIVE_WARN) return Next::entry;
    }
    m_error = archiveErrorText(m_archive.get());
    return Next::failed;
}

std::string ArchiveReader::entryName() const {
    const ScopedUtf8Locale utf8;
    // The locale form is tried first, then the UTF-8 form; "" when neither exists.
    if (const char* name = archive_entry_pathname(m_entry)) return name;
    if (const char* name = archive_entry_pathname_utf8(m_entry)) return name;
    return {};
}

std::string ArchiveReader::describe() const {
    // A gzip stream is inflated before libarchive sees it.
    const char* filter = m_gzip ? "gzip" : archive_filter_name(m_archive.get(), 0);
    const char* format = archive_format_name(m_archive.get());
    // "?" stands in for a name that libarchive does not give.
    return std::string(filter != nullptr ? filter : "?") + " " + (format != nullptr ? format : "?");
}

bool ArchiveReader::readBlock(const void*& data, std::size_t& size, std::int64_t& offset, bool& failed) {
    la_int64_t at = 0;
    const int status = archive_read_data_block(m_archive.get(), &data, &size, &at);
    // The offset can jump ahead of the previous block's end for sparse entries, leaving holes.
    offset = at;
    failed = status == ARCHIVE_FATAL;
    if (status == ARCHIVE_EOF) {
        size = 0;
        return false;
    }
    if (failed) {
        m_error = archiveErrorText(m_archive.get());
        return false;
    }
    if (status == ARCHIVE_WARN || status == ARCHIVE_FAILED) {
        // Only the first damage message of an entry is kept; next() clears it for the following
        // entry.
        if (m_damage.empty()) m_damage = archiveErrorText(m_archive.get());
        // An entry libarchive gave up on has nothing more to give.
        if (status == ARCHIVE_FAILED) {
            size = 0;
            return false;
        }
    }
    return true;
}

}  // namespace qz
