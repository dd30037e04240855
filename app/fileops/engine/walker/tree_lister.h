// Lists the entries below a directory whose relative path matches a glob, in a fixed order: the
// entries of a directory sorted by name (byte order), each directory before its contents. Worker
// threads read directories ahead of the caller, earliest-needed first, up to a bounded number of
// directories; the caller receives every entry on its own thread, in order, as soon as it is
// known. Directories are opened relative to an open ancestor, so paths longer than PATH_MAX work,
// and links to directories are reported but never followed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/glob/glob.h"
#include "engine/walker/filtered_entry.h"

namespace qz {

class TreeLister {
public:
    // Sets an entry's rejection reason on a worker thread (the entry filter's verdict); thread-safe.
    // An empty one accepts every entry.
    using Classify = std::function<void(FilteredEntry&)>;
    // Receive entries and listing errors on the calling thread; return false to stop.
    using EntrySink = std::function<bool(const FilteredEntry&)>;
    using ErrorSink = std::function<bool(const std::string& error)>;

    // `root`: the directory to list; entry paths are `root`, `separator` and the relative path
    // written with `separator`. `threads` worker threads at most (0: one per core). Without
    // `fullStatus`, an entry whose type the directory itself tells gets only that type (no status
    // call); links and entries of unknown type are always stated.
    TreeLister(std::string root, char separator, Glob glob, Classify classify, unsigned threads = 0,
               bool fullStatus = true);
    ~TreeLister();
    TreeLister(const TreeLister&) = delete;
    TreeLister& operator=(const TreeLister&) = delete;

    // Lists the tree once; returns false when a sink stopped the walk.
    bool run(const EntrySink& onEntry, const ErrorSink& onError);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace qz
