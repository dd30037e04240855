// The entry-by-entry unpacking loop. The archive's entries are read, and the content of each file
// of up to 4 MiB buffered, on a thread of their own ahead of the writing, which takes them in
// archive order and handles each to its end before the next; a larger file is written straight
// from the reader while the reading thread waits.
#include "engine/archive/archive_unpacker.h"

#include <archive_entry.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/archive/archive_handle.h"
#include "engine/archive/archive_reader.h"
#include "engine/archive/extraction_target.h"

namespace qz {

namespace {

constexpr std::int64_t kBufferedSize = 4 << 20;
constexpr std::size_t kQueuedBytes = 64 << 20;
constexpr std::size_t kQueuedEntries = 4096;

struct ReadEntry {
    enum class Kind { file, streamedFile, directory, refused, skipped, warning, end, failed };
    Kind kind = Kind::end;
    std::string text;    // the destination, or the warning's or failure's text
    std::string reason;  // why a skipped entry is not extracted
    ExtractionTarget::FileHeader header;
    std::time_t mtime = 0;
    std::vector<char> content;  // a buffered file's whole content
    std::string damage;         // why a buffered file's content is damaged, "" when it is not
};

// An entry that carries only a text: a warning, or the failure that ends the reading.
ReadEntry textEntry(ReadEntry::Kind kind, std::string text) {
    ReadEntry read;
    read.kind = kind;
    read.text = std::move(text);
    return read;
}

// The hand-over of read entries from the reading thread to the writing one.
class EntryQueue {
public:
    // Reading side: queues `entry`, waiting for room; false once the writing side has stopped.
    bool push(ReadEntry entry) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto room = [&] {
            return m_stopped || m_entries.empty() ||
                   (m_entries.size() < kQueuedEntries && m_bytes + entry.content.size() <= kQueuedBytes);
        };
        if (!room()) {
            m_pushWaiting = true;
            m_changed.wait(lock, room);
            m_pushWaiting = false;
        }
        if (m_stopped) return false;
        m_bytes += entry.content.size();
        const bool wasEmpty = m_entries.empty();
        m_entries.push_back(std::move(entry));
        if (wasEmpty) m_changed.notify_all();
        return true;
    }
    // Reading side: waits until the writing side has written the streamed file it took last;
    // false when the writing side has stopped.
    bool awaitStreamed() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || m_streamedDone; });
        m_streamedDone = false;
        return !m_stopped;
    }

    // Writing side: the next entry in archive order.
    ReadEntry pop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_entries.empty(); });
        ReadEntry entry = std::move(m_entries.front());
        m_entries.pop_front();
        m_bytes -= entry.content.size();
        // A full queue is refilled once half of it is written rather than at every entry.
        if (m_pushWaiting && m_entries.size() <= kQueuedEntries / 2 && m_bytes <= kQueuedBytes / 2) {
            m_changed.notify_all();
        }
        return entry;
    }
    // Writing side: the streamed file is written; the reader may go on.
    void streamedWritten() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_streamedDone = true;
        m_changed.notify_all();
    }
    // Writing side: no further entry is wanted.
    void stop() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ReadEntry> m_entries;
    std::size_t m_bytes = 0;
    bool m_pushWaiting = false;
    bool m_streamedDone = false;
    bool m_stopped = false;
};

// Why an entry is not extracted: "" for a regular file or a directory, else its kind.
std::string skipReason(archive_entry* entry) {
    // Hard links carry a regular file type in some formats; they are links all the same.
    if (archive_entry_hardlink(entry) != nullptr) return "not extracted: a hard link";
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return {};
    case AE_IFLNK:
        return "not extracted: a symbolic link";
    case AE_IFCHR:
        return "not extracted: a character device";
    case AE_IFBLK:
        return "not extracted: a block device";
    case AE_IFIFO:
        return "not extracted: a FIFO";
    case AE_IFSOCK:
        return "not extracted: a socket";
    default:
        return "not extracted: an entry of unknown type";
    }
}

// Reads the content of the reader's current entry into `content`; false on a read failure.
bool bufferContent(ArchiveReader& reader, std::int64_t size, std::vector<char>& content) {
    content.reserve(static_cast<std::size_t>(size));
    const void* data = nullptr;
    std::size_t length = 0;
    std::int64_t offset = 0;
    bool failed = false;
    while (reader.readBlock(data, length, offset, failed)) {
        // Blocks of a sparse entry leave holes that read as zeros.
        const std::size_t end = static_cast<std::size_t>(offset) + length;
        if (content.size() < end) content.resize(end);
        std::copy_n(static_cast<const char*>(data), length, content.begin() + offset);
    }
    return !failed;
}

// The reading thread's loop: every entry of the archive, in order, then its end or failure.
void readEntries(ArchiveReader& reader, const std::string& target, PlacementRule rule, EntryQueue& queue) {
    for (;;) {
        ReadEntry read;
        const ArchiveReader::Next next = reader.next();
        if (next != ArchiveReader::Next::entry) {
            read.kind = next == ArchiveReader::Next::end ? ReadEntry::Kind::end : ReadEntry::Kind::failed;
            read.text = reader.error();
            queue.push(std::move(read));
            return;
        }
        if (!reader.warning().empty() && !queue.push(textEntry(ReadEntry::Kind::warning, reader.warning()))) {
            return;
        }
        archive_entry* entry = reader.entry();
        const auto type = archive_entry_filetype(entry);
        const bool directory = type == AE_IFDIR;
        const EntryPlacement placement = placeEntry(target, reader.entryName(), rule, directory);
        read.text = placement.destination;
        read.reason = skipReason(entry);
        if (!read.reason.empty()) {
            read.kind = ReadEntry::Kind::skipped;
        } else if (!placement.allowed) {
            read.kind = ReadEntry::Kind::refused;
        } else if (directory) {
            read.kind = ReadEntry::Kind::directory;
        } else {
            read.header.perm = archive_entry_perm(entry);
            read.header.size = archive_entry_size_is_set(entry) != 0 ? archive_entry_size(entry) : -1;
            read.mtime = archive_entry_mtime(entry);
            const bool buffered = read.header.size >= 0 && read.header.size <= kBufferedSize;
            read.kind = buffered ? ReadEntry::Kind::file : ReadEntry::Kind::streamedFile;
            if (buffered && !bufferContent(reader, read.header.size, read.content)) {
                queue.push(textEntry(ReadEntry::Kind::failed, reader.error()));
                return;
            }
            if (buffered) read.damage = reader.damage();
        }
        const bool streamed = read.kind == ReadEntry::Kind::streamedFile;
        if (!queue.push(std::move(read)) || (streamed && !queue.awaitStreamed())) return;
    }
}

// The archive's record of a file that could not be written, for the sink.
ArchiveEntryHandle recordOf(const ReadEntry& read) {
    ArchiveEntryHandle entry = newArchiveEntry();
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), read.header.perm);
    if (read.header.size >= 0) archive_entry_set_size(entry.get(), read.header.size);
    archive_entry_set_mtime(entry.get(), read.mtime, 0);
    return entry;
}

}  // namespace

bool unpackArchive(ArchiveReader& reader, const std::string& target, PlacementRule rule, UnpackSink& sink,
                   std::string& error) {
    ExtractionTarget extraction(target);
    EntryQueue queue;
    std::thread reading([&] {
        try {
            readEntries(reader, target, rule, queue);
        } catch (const std::exception& failure) {
            queue.push(textEntry(ReadEntry::Kind::failed, failure.what()));
        }
    });
    // Whatever ends the writing, a throw from a sink included, the reading thread is stopped and
    // joined before it goes out of scope.
    struct StopReading {
        EntryQueue& queue;
        std::thread& reading;
        ~StopReading() {
            queue.stop();
            reading.join();
        }
    } stopReading{queue, reading};
    bool readable = true;
    for (bool more = true; more;) {
        ReadEntry read = queue.pop();
        struct stat status {};
        std::string entryError;
        ExtractionTarget::Outcome outcome = ExtractionTarget::Outcome::written;
        switch (read.kind) {
        case ReadEntry::Kind::end:
            more = false;
            continue;
        case ReadEntry::Kind::failed:
            error = read.text;
            readable = more = false;
            continue;
        case ReadEntry::Kind::warning:
            sink.warned(read.text);
            continue;
        case ReadEntry::Kind::refused:
            sink.refused(read.text);
            continue;
        case ReadEntry::Kind::skipped:
            sink.skipped(read.text, read.reason);
            continue;
        case ReadEntry::Kind::directory:
            outcome = extraction.makeDirectory(read.text, status, entryError);
            break;
        case ReadEntry::Kind::file:
        case ReadEntry::Kind::streamedFile:
            outcome = extraction.writeFile(read.text, read.header,
                                           read.kind == ReadEntry::Kind::file ? &read.content : nullptr, read.damage,
                                           reader, status, entryError);
            break;
        }
        const bool directory = read.kind == ReadEntry::Kind::directory;
        switch (outcome) {
        case ExtractionTarget::Outcome::written:
            sink.written(read.text, status, directory);
            break;
        case ExtractionTarget::Outcome::createFailed:
        case ExtractionTarget::Outcome::writeFailed:
        case ExtractionTarget::Outcome::damaged:
            if (!sink.failed(read.text, entryError, outcome != ExtractionTarget::Outcome::createFailed,
                             recordOf(read).get())) {
                more = false;
            }
            break;
        case ExtractionTarget::Outcome::archiveFailed:
            error = entryError;
            readable = more = false;
            break;
        }
        // The reading thread waits for a streamed file's end before it touches the reader again.
        if (read.kind == ReadEntry::Kind::streamedFile && more) queue.streamedWritten();
    }
    return readable;
}

}  // namespace qz
