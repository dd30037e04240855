// The skeleton every file action shares: the input check, reading one channel of the walker for
// entries of one type, the error lines of a failed entry or listing, and the done line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/results/entry_result.h"
#include "engine/walker/file_walker.h"

namespace qz {

class OrderedWork;

class ActionRun {
public:
    // Runs the walker's input check first; when it reports problems, throws
    // ArgumentError(name = action, message = "validator", value = the problems).
    ActionRun(FileWalker& walker, std::string action);

    // Reads `channel`, keeping records whose stat type is `type`, and calls `handle` for each in
    // walk order; then writes "d, <action>, done.". Stops early once the run is cancelled.
    void forEach(EntryType type, const std::function<void(const FilteredEntry&)>& handle,
                 Channel channel = Channel::accepted);

    // As forEach, but `work` runs on worker threads (all cores, a bounded window ahead of the
    // walk) and returns a step that runs on the calling thread in walk order; only those steps
    // may write lines; an exception thrown by `work` is rethrown here at its entry's place in walk
    // order. Work may run ahead of a cancellation by up to the window, so actions that
    // change files and must stop at their first error use forEach when the walker closes on error.
    using Step = std::function<void()>;
    using Work = std::function<Step(const FilteredEntry&)>;
    void forEachParallel(EntryType type, const Work& work, Channel channel = Channel::accepted);
    // As forEachParallel, but each worker thread calls `makeWork` once and runs all its entries
    // through the work it returned, which may thus keep state of its own (open descriptors, say);
    // a worker takes at least `minBatch` consecutive entries at a time.
    using MakeWork = std::function<Work()>;
    void forEachParallel(EntryType type, const MakeWork& makeWork, Channel channel = Channel::accepted,
                         std::size_t minBatch = 1);

    // From within the work of forEachParallel: calls `part(i)` for every i below `count`, on the
    // calling thread and on workers that are idle, and returns when all have returned. Elsewhere
    // the calling thread makes every call.
    void shareParts(std::size_t count, const std::function<void(std::size_t)>& part);

    // A failure while handling one entry: writes "e, <action>, data, <step> <path>" and the error
    // lines of a failed stream ("d, <action>, cancelOnError:<b>", "e, <action>, error. <error>");
    // with close-on-error it sets the exit code 1 and cancels the run.
    void entryFailed(std::string_view step, std::string_view path, std::string_view error);

    // One result line for an entry through writeLine, with the walker's fields.
    void writeResult(std::string_view path, const EntryStat& stat, bool ok, std::string extra = {});
    void writeResult(const EntryResult& result);

    // Ends the run without an error line: the walk stops at its next entry, steps not yet run are
    // skipped, and no done line is written. For actions whose own failures end them.
    void cancel() { m_cancelled = true; }

    bool cancelled() const { return m_cancelled; }
    const std::string& action() const { return m_action; }
    FileWalker& walker() const { return m_walker; }
    ToolLogger& logger() const { return m_walker.logger(); }

private:
    void streamError(std::string_view error);

    FileWalker& m_walker;
    std::string m_action;
    std::vector<FormatField> m_fields;  // the walker's fields, parsed once
    OrderedWork* m_pool = nullptr;      // while forEachParallel runs
    bool m_cancelled = false;
};

}  // namespace qz
