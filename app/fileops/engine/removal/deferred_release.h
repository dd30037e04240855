// Deleting files without waiting for their storage to be freed: deleting the last link of a file
// frees its data inside the deleting call, unless a descriptor still holds the file. The deleter
// holds one (O_PATH, which opens nothing) across the deletion and hands it to a helper thread,
// whose close frees the storage while the caller goes on deleting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace qz {

class DeferredRelease {
public:
    DeferredRelease();
    // Waits until the storage of every file deleted is freed.
    ~DeferredRelease();
    DeferredRelease(const DeferredRelease&) = delete;
    DeferredRelease& operator=(const DeferredRelease&) = delete;

    // Deletes the non-directory `name` in the directory open on `dirFd`, as unlinkat(dirFd, name,
    // 0) does; returns 0 or the errno value of the failure.
    int unlinkAt(int dirFd, const char* name);

private:
    void handOver();
    void closeHanded();

    std::size_t m_maxHeld;   // descriptors held at most, a small part of the process's allowance
    std::vector<int> m_own;  // held by the caller, not yet handed over
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_room;
    std::vector<int> m_handed;  // waiting for the helper
    bool m_done = false;
    std::thread m_helper;
};

// Deletes the non-directory `name` in the directory open on `dirFd`, through `release` when one
// is given; returns 0 or the errno value of the failure.
int unlinkFileAt(int dirFd, const char* name, DeferredRelease* release);

}  // namespace qz
