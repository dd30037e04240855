// The unit of work of the tree lister: one directory to read, and what reading it found.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/glob/glob.h"
#include "engine/walker/filtered_entry.h"
#include "engine/walker/tree_lister.h"

namespace qz::lister_detail {

// An open directory that deeper directories are opened relative to; `prefix` is the length of
// the relative path it stands for, its trailing "/" included (0 for the root). `count` tracks the
// open anchors of one walk.
struct Anchor {
    Anchor(int descriptor, std::size_t relativePrefix, std::atomic<int>* openCount)
        : fd(descriptor), prefix(relativePrefix), count(openCount) {
        if (count != nullptr) count->fetch_add(1, std::memory_order_relaxed);
    }
    ~Anchor();
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    int fd;
    std::size_t prefix;
    std::atomic<int>* count;
};

struct DirTask;

struct Child {
    std::uint32_t nameOffset = 0;  // the entry's name within the task's `names`
    std::uint32_t nameLength = 0;
    bool matched = false;  // the entry is handed to the walk, with the two fields below
    EntryStat stat;
    std::string reason;
    std::shared_ptr<DirTask> sub;  // set when the walk goes into this directory
};

struct DirTask {
    enum class Phase { pending, reading, done };

    std::string key;       // orders tasks as the walk needs them (an ancestor first)
    std::string relative;  // "" for the root, else "a/b"; dropped once read
    GlobState state;       // the pattern after `relative` and "/"
    std::shared_ptr<Anchor> anchor;
    std::atomic<Phase> phase{Phase::pending};  // changed under the lister's lock
    bool prefetched = false;                   // read by a worker (counted against the read-ahead window)
    bool superseded = false;                   // read by the walk too, whose copy counts (under the lock)
    std::vector<Child> children;               // sorted by name
    std::string names;                         // the children's names (a deep walk keeps names, not paths)
    std::string error;                         // a listing error, "" when none

    std::string_view name(const Child& child) const { return {names.data() + child.nameOffset, child.nameLength}; }
};

// What reading a directory needs besides the task.
struct ReadContext {
    std::string shownRoot;  // root followed by the separator
    char separator = '/';
    const Glob* glob = nullptr;
    const TreeLister::Classify* classify = nullptr;  // empty: every entry is accepted
    bool fullStatus = true;                          // false: entries whose type the directory tells get only that type
    std::atomic<int>* openAnchors = nullptr;
    // Open directories a walk keeps for opening their children; past this, children open by their
    // path below an older anchor (the process's descriptor limit is shared with everything else).
    int anchorBudget = 0;
};

// Reads the task's directory: its children sorted by name, each matching one stated and
// classified, and a task for each directory the walk goes into. Never throws for OS failures.
void readDirectory(DirTask& task, const ReadContext& context);

}  // namespace qz::lister_detail
