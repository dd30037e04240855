// Reading files ahead of the archive writer.
#include "engine/archive/file_read_ahead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/archive/archive_handle.h"
#include "engine/platform/long_path.h"

namespace qz {

namespace {

// Bytes read from the front of each file before it is handed on; a file no larger than this is
// read whole and its descriptor closed.
constexpr std::size_t kHeadSize = 256 * 1024;
// Number of slots, which caps how many files are claimed but not yet taken, whether still being
// read or waiting; each waiting file whose more() is true also holds an open descriptor.
constexpr std::size_t kFilesAhead = 64;
// Reader threads, reduced to the number of paths for short lists.
constexpr unsigned kReaders = 4;

}  // namespace

ReadFile::~ReadFile() { close(); }

ReadFile::ReadFile(ReadFile&& other) noexcept { *this = std::move(other); }

// Closes this object's own descriptor first, then leaves `other` at -1 so only one object ever
// closes the descriptor.
ReadFile& ReadFile::operator=(ReadFile&& other) noexcept {
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
        m_status = other.m_status;
        m_head = std::move(other.m_head);
        m_more = other.m_more;
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void ReadFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

// On any failure error() is set and the descriptor is closed, so fd() is -1.
void ReadFile::open(const std::string& path, std::size_t headSize) {
    m_path = path;
    // Non-blocking, so that a file replaced by a pipe since the walk cannot stall the reader.
    m_fd = openPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = systemErrorText("open", path, errno);
        return;
    }
    if (::fstat(m_fd, &m_status) != 0) {
        m_error = systemErrorText("stat", path, errno);
        close();
        return;
    }
    if (!S_ISREG(m_status.st_mode)) {
        m_error = "read " + path + ": not a regular file";
        close();
        return;
    }
    // A negative reported size counts as 0, so nothing is read.
    const std::size_t size = static_cast<std::size_t>(std::max<off_t>(m_status.st_size, 0));
    const std::size_t want = std::min(size, headSize);
    m_head.resize(want);
    std::size_t got = 0;
    // Loops over short reads and EINTR; a read of 0 means the file shrank after fstat, and the
    // head then ends early.
    while (got < want) {
        const ssize_t done = ::read(m_fd, m_head.data() + got, want - got);
        if (done < 0) {
            if (errno == EINTR) continue;
            m_error = systemErrorText("read", path, errno);
            close();
            return;
        }
        if (done == 0) break;
        got += static_cast<std::size_t>(done);
    }
    m_head.resize(got);
    // For example, a 1 MiB file with a 256 KiB head gives want = got = 256 KiB and keeps fd()
    // open. A 100 KiB file gives want = 100 KiB, so more() is false and the descriptor is closed,
    // as it is when the file shrank and got < want.
    m_more = got == want && want < size;
    if (!m_more) close();
}

FileReadAhead::FileReadAhead(const std::vector<std::string>& paths)
    : m_paths(paths), m_slots(std::min(kFilesAhead, paths.size())), m_ready(m_slots.size(), 0) {
    const unsigned readers = static_cast<unsigned>(std::min<std::size_t>(kReaders, paths.size()));
    // The threads start only once every other member is initialised.
    for (unsigned i = 0; i < readers; ++i) m_readers.emplace_back([this] { readFiles(); });
}

// Readers in the middle of open() finish that file, then return at the next check. Files read but
// never taken are closed when the slots are destroyed.
FileReadAhead::~FileReadAhead() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_slotFreed.notify_all();
    for (std::thread& reader : m_readers) reader.join();
}

void FileReadAhead::readFiles() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The window is full when every slot holds, or is being filled with, a file not yet taken.
        // For example, with 64 slots, 10 taken and 74 claimed, a reader waits.
        if (!m_stopping && m_claimed < m_paths.size() && m_claimed == m_taken + m_slots.size()) {
            ++m_readersWaiting;
            m_slotFreed.wait(lock, [this] {
                return m_stopping || m_claimed == m_paths.size() || m_claimed < m_taken + m_slots.size();
            });
            --m_readersWaiting;
        }
        if (m_stopping || m_claimed == m_paths.size()) return;
        // Claimed under the lock, so each path is opened by exactly one reader.
        const std::size_t index = m_claimed++;
        // The lock is released while reading, so readers work side by side and next() can take
        // files meanwhile.
        lock.unlock();
        ReadFile file;
        file.open(m_paths[index], kHeadSize);
        lock.lock();
        // The window guarantees the slot is free: index < taken + size, so file index - size has
        // already been taken. For example, file 70 of 64 slots goes to slot 6, and file 6 is gone.
        const std::size_t slot = index % m_slots.size();
        m_slots[slot] = std::move(file);
        m_ready[slot] = 1;
        // Only the file the consumer waits for wakes it; files finishing out of order do not.
        if (m_consumerWaiting && slot == m_taken % m_slots.size()) m_fileReady.notify_one();
    }
}

ReadFile FileReadAhead::next() {
    std::unique_lock<std::mutex> lock(m_mutex);
    const std::size_t slot = m_taken % m_slots.size();
    if (m_ready[slot] == 0) {
        m_consumerWaiting = true;
        m_fileReady.wait(lock, [&] { return m_ready[slot] != 0; });
        m_consumerWaiting = false;
    }
    // Leaves a moved-from ReadFile in the slot, with descriptor -1.
    ReadFile file = std::move(m_slots[slot]);
    m_ready[slot] = 0;
    ++m_taken;
    // Waiting readers are woken once half the slots are free rather than at every file taken.
    if (m_readersWaiting > 0 && m_claimed - m_taken <= m_slots.size() / 2) m_slotFreed.notify_all();
    return file;
}

}  // namespace qz
