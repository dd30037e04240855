// A thread finds its slot by its id; a thread new to the set claims the first free slot with one
// compare-and-swap, so taking a cursor never locks.
#include "engine/walker/thread_cursors.h"

#include <algorithm>

#include "engine/walker/descriptor_budget.h"

namespace qz {

ThreadCursors::ThreadCursors(int baseFd, std::size_t count)
    : m_baseFd(baseFd),
      m_count(count),
      m_maxOpen(descriptorShare(4, count * DirectoryCursor::kMaxOpen) / std::max<std::size_t>(count, 1)),
      m_slots(std::make_unique<Slot[]>(count)) {}

DirectoryCursor* ThreadCursors::mine() {
    const std::thread::id self = std::this_thread::get_id();
    for (std::size_t i = 0; i < m_count; ++i) {
        Slot& slot = m_slots[i];
        std::thread::id owner = slot.owner.load(std::memory_order_acquire);
        if (owner == std::thread::id() && slot.owner.compare_exchange_strong(owner, self, std::memory_order_acq_rel)) {
            slot.cursor.emplace(m_baseFd, m_maxOpen);
            return &*slot.cursor;
        }
        if (owner == self) return &*slot.cursor;
    }
    return nullptr;
}

DirectoryCursor& ThreadCursors::mineOr(std::optional<DirectoryCursor>& spare) {
    DirectoryCursor* const cursor = mine();
    return cursor != nullptr ? *cursor : spare.emplace(m_baseFd, m_maxOpen);
}

}  // namespace qz
