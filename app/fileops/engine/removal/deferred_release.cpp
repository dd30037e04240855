// The helper thread closes descriptors in batches; the caller hands a batch over once it holds
// kBatch, and waits when the helper is a whole allowance behind.
#include "engine/removal/deferred_release.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/walker/descriptor_budget.h"

namespace qz {

namespace {

// kBatch is how many held descriptors the caller collects before it hands them over. kMostHeld
// caps m_maxHeld.
constexpr std::size_t kBatch = 64;
constexpr std::size_t kMostHeld = 256;

}  // namespace

// When the share is under two batches no helper starts, and unlinkAt then deletes directly without
// holding anything.
DeferredRelease::DeferredRelease() : m_maxHeld(descriptorShare(8, kMostHeld)) {
    if (m_maxHeld >= 2 * kBatch) m_helper = std::thread([this] { closeHanded(); });
}

DeferredRelease::~DeferredRelease() {
    if (!m_helper.joinable()) return;
    // Hands over what the caller still holds and sets m_done under the lock. The helper returns
    // only once its list is empty, so join waits until every close is done.
    handOver();
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_work.notify_one();
    m_helper.join();
}

int DeferredRelease::unlinkAt(int dirFd, const char* name) {
    // The O_PATH descriptor is opened before the unlink so it keeps the file alive past it. With
    // O_NOFOLLOW, a symbolic link is held as the link itself. If the deletion fails, the held
    // descriptor is closed at once.
    const int held = m_helper.joinable() ? openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
    const int error = unlinkat(dirFd, name, 0) == 0 ? 0 : errno;
    if (held >= 0) {
        if (error != 0) {
            ::close(held);
        } else {
            m_own.push_back(held);
            if (m_own.size() >= kBatch) handOver();
        }
    }
    return error;
}

void DeferredRelease::handOver() {
    if (m_own.empty()) return;
    {
        std::unique_lock lock(m_mutex);
        // Blocks while the helper's list plus this batch would exceed m_maxHeld. closeHanded
        // signals m_room each time it takes a batch.
        m_room.wait(lock, [this] { return m_handed.size() + m_own.size() <= m_maxHeld; });
        m_handed.insert(m_handed.end(), m_own.begin(), m_own.end());
    }
    m_own.clear();
    m_work.notify_one();
}

void DeferredRelease::closeHanded() {
    std::vector<int> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [this] { return !m_handed.empty() || m_done; });
            // The helper returns only when m_done is set and nothing is left, so descriptors
            // handed over before shutdown are still closed.
            if (m_handed.empty()) return;
            batch.swap(m_handed);
        }
        m_room.notify_one();
        for (const int fd : batch) ::close(fd);
        batch.clear();
    }
}

// Without a release object, the file's storage is freed inside the unlinkat call itself.
int unlinkFileAt(int dirFd, const char* name, DeferredRelease* release) {
    if (release != nullptr) return release->unlinkAt(dirFd, name);
    return unlinkat(dirFd, name, 0) == 0 ? 0 : errno;
}

}  // namespace qz
