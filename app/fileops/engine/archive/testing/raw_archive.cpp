// Test helper: raw archives written and listed through libarchive.
#include "engine/archive/testing/raw_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/archive/archive_handle.h"
#include "engine/archive/utf8_locale.h"

namespace qz::testing {

namespace {

// Any libarchive status below ARCHIVE_WARN becomes an exception naming the step; warnings pass,
// and an absent error text shows as "?".
void check(archive* a, int status, const char* step) {
    if (status < ARCHIVE_WARN) {
        const char* message = archive_error_string(a);
        throw std::runtime_error(std::string(step) + ": " + (message != nullptr ? message : "?"));
    }
}

}  // namespace

namespace {

// Sets the format, options and compression filter before opening the file, as libarchive requires,
// then writes each entry in the order given.
void writeArchive(const std::filesystem::path& file, ArchiveType type, const std::vector<RawEntry>& entries,
                  bool stored) {
    // The locale guard lives until the function returns, so it covers every libarchive call below.
    const ScopedUtf8Locale utf8;
    std::filesystem::create_directories(file.parent_path());
    const ArchiveWriteHandle handle = newArchiveWriter();
    archive* a = handle.get();
    // Every type but zip is written as pax tar; tgz, tbz and txz differ only in the filter added
    // below, and plain tar gets none.
    check(a, type == ArchiveType::zip ? archive_write_set_format_zip(a) : archive_write_set_format_pax(a), "format");
    // The store option applies to zip only; writeDamagedZip needs the content uncompressed so its
    // bytes can be found in the file.
    if (stored) check(a, archive_write_set_options(a, "zip:compression=store"), "store");
    if (type == ArchiveType::tgz) check(a, archive_write_add_filter_gzip(a), "gzip");
    if (type == ArchiveType::tbz) check(a, archive_write_add_filter_bzip2(a), "bzip2");
    if (type == ArchiveType::txz) check(a, archive_write_add_filter_xz(a), "xz");
    check(a, archive_write_open_filename(a, file.c_str()), "open");
    for (const RawEntry& raw : entries) {
        const ArchiveEntryHandle entry = newArchiveEntry();
        archive_entry* e = entry.get();
        archive_entry_copy_pathname(e, raw.name.c_str());
        archive_entry_set_perm(e, raw.mode);
        archive_entry_set_mtime(e, raw.mtime, 0);
        // Only plain files get a size, so directories, links and special entries carry no data.
        switch (raw.kind) {
        case RawEntry::Kind::file:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_size(e, static_cast<la_int64_t>(raw.content.size()));
            break;
        case RawEntry::Kind::directory:
            archive_entry_set_filetype(e, AE_IFDIR);
            break;
        case RawEntry::Kind::symlink:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, raw.linkTo.c_str());
            break;
        case RawEntry::Kind::hardlink:
            // A hard link is written as a regular-file header pointing at linkTo; its content is
            // empty, so no data follows it.
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_hardlink(e, raw.linkTo.c_str());
            break;
        case RawEntry::Kind::fifo:
            archive_entry_set_filetype(e, AE_IFIFO);
            break;
        case RawEntry::Kind::charDevice:
            archive_entry_set_filetype(e, AE_IFCHR);
            archive_entry_set_rdev(e, 0x0103);
            break;
        }
        check(a, archive_write_header(a, e), "header");
        // Data follows its own header and only when non-empty, matching the size set for plain
        // files.
        if (!raw.content.empty()) archive_write_data(a, raw.content.data(), raw.content.size());
    }
    // Closing flushes the filters and ends the archive; a failure here throws like any earlier
    // step.
    check(a, archive_write_close(a), "close");
}

}  // namespace

void writeRawArchive(const std::filesystem::path& file, ArchiveType type, const std::vector<RawEntry>& entries) {
    writeArchive(file, type, entries, false);
}

void writeDamagedZip(const std::filesystem::path& file, const std::vector<RawEntry>& entries,
                     const std::string& damaged) {
    writeArchive(file, ArchiveType::zip, entries, true);
    std::string content;
    // If several entries share the damaged name, the last one's content is used; a name not found
    // leaves content empty, which the check below rejects.
    for (const RawEntry& raw : entries) {
        if (raw.name == damaged) content = raw.content;
    }
    // The file is opened for both reading and writing, so the one byte can be changed in place
    // after the whole file is read.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::size_t at = bytes.find(content);
    // Content that is empty or found twice is refused, since then the byte to change could lie in
    // another entry or in a header; content "abc" found once at offset 60 is changed at offset 60.
    if (content.empty() || at == std::string::npos || bytes.find(content, at + 1) != std::string::npos) {
        throw std::runtime_error("the content of " + damaged + " is not unique in the zip");
    }
    stream.seekp(static_cast<std::streamoff>(at));
    // XOR with 0x20 flips one bit, so the byte always differs: "a" becomes "A".
    stream.put(static_cast<char>(content[0] ^ 0x20));
}

// Every filter and format is enabled, so the type is judged from the bytes, not from the file
// name.
std::vector<ListedEntry> listArchive(const std::filesystem::path& file, std::string* filter, std::string* format) {
    const ScopedUtf8Locale utf8;
    const ArchiveReadHandle handle = newArchiveReader();
    archive* a = handle.get();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    // Reads in blocks of 1 << 16 = 65536 bytes.
    check(a, archive_read_open_filename(a, file.c_str(), 1 << 16), "open");
    std::vector<ListedEntry> listed;
    archive_entry* e = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
        ListedEntry item;
        item.name = archive_entry_pathname(e);
        item.mode = archive_entry_perm(e);
        item.mtime = archive_entry_mtime(e);
        item.size = archive_entry_size(e);
        // Each entry's data is read in 8192-byte pieces until archive_read_data returns 0 at the
        // entry's end or a negative status on error; a clean end leaves got at 0, which check lets
        // through.
        char buffer[8192];
        la_ssize_t got = 0;
        while ((got = archive_read_data(a, buffer, sizeof buffer)) > 0) item.content.append(buffer, got);
        check(a, static_cast<int>(got), "data");
        listed.push_back(std::move(item));
    }
    // Any header status other than ARCHIVE_EOF, warnings included, ends the listing with an
    // exception.
    if (status != ARCHIVE_EOF) check(a, ARCHIVE_FATAL, "next");
    // Filter 0 is the outermost filter, so a tgz reports "gzip"; the names are taken after all
    // entries are read.
    if (filter != nullptr) *filter = archive_filter_name(a, 0);
    if (format != nullptr) *format = archive_format_name(a);
    return listed;
}

}  // namespace qz::testing
