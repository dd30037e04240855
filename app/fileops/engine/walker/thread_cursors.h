// Directory cursors for deleting on several threads at once: each thread that asks gets a cursor
// of its own, so consecutive files of one directory cost it one open, and no thread moves another
// one's cursor.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>

#include "engine/walker/directory_cursor.h"

namespace qz {

class ThreadCursors {
public:
    // Up to `count` threads get cursors below the directory open on `baseFd` (which stays the
    // caller's and must stay open while the cursors are used). Together they hold a quarter of the
    // process's descriptor limit at most.
    ThreadCursors(int baseFd, std::size_t count);

    // The calling thread's cursor; null when `count` other threads took them all.
    DirectoryCursor* mine();
    // The calling thread's cursor, or `spare` built on the base directory when all are taken.
    DirectoryCursor& mineOr(std::optional<DirectoryCursor>& spare);

private:
    struct Slot {
        std::atomic<std::thread::id> owner{};
        std::optional<DirectoryCursor> cursor;  // built by its owner, used only by it
    };

    int m_baseFd;
    std::size_t m_count;
    std::size_t m_maxOpen;  // descriptors per cursor
    std::unique_ptr<Slot[]> m_slots;
};

}  // namespace qz
