// The action skeleton: input check, reading a channel, error lines and the done line.
#include "engine/actions/action_run.h"

#include "engine/actions/ordered_work.h"
#include "engine/results/text_form.h"
#include "engine/results/tool_error.h"

namespace qz {

// Fields are parsed once here for every result line. The input check runs before any walk, so bad
// input throws before a single line is written.
ActionRun::ActionRun(FileWalker& walker, std::string action)
    : m_walker(walker), m_action(std::move(action)), m_fields(parseFormatFields(walker.fields())) {
    const std::string& problems = m_walker.checkWalkerInputs();
    if (!problems.empty()) throw ArgumentError(m_action, "validator", problems);
}

// Returning !m_cancelled from both callbacks stops the walk at the next record once any handler or
// error cancels. A cancelled run writes no done line.
void ActionRun::forEach(EntryType type, const std::function<void(const FilteredEntry&)>& handle, Channel channel) {
    m_walker.walk(
        channel,
        [&](const FilteredEntry& entry) {
            if (entry.stat.type == type) handle(entry);
            return !m_cancelled;
        },
        [&](const std::string& error) {
            streamError(error);
            return !m_cancelled;
        });
    if (!m_cancelled) logger().detailLine("d, " + m_action + ", done.");
}

void ActionRun::forEachParallel(EntryType type, const Work& work, Channel channel) {
    forEachParallel(type, MakeWork([&work] { return work; }), channel);
}

// Thread count 0 lets OrderedWork choose. m_pool is set so shareParts called from inside work
// reaches the pool, and PoolScope clears it even if the walk or finish throws.
void ActionRun::forEachParallel(EntryType type, const MakeWork& makeWork, Channel channel, std::size_t minBatch) {
    // Steps run on this thread, so they can see a cancellation by an earlier step and skip.
    OrderedWork pool(makeWork, 0, minBatch, [this] { return m_cancelled; });
    m_pool = &pool;
    struct PoolScope {
        OrderedWork*& pool;
        ~PoolScope() { pool = nullptr; }
    } scope{m_pool};
    m_walker.walk(
        channel,
        [&](const FilteredEntry& entry) {
            if (entry.stat.type == type) pool.submit(entry);
            return !m_cancelled;
        },
        [&](const std::string& error) {
            // The error takes its place after the steps of the entries before it.
            pool.finish();
            streamError(error);
            return !m_cancelled;
        });
    // Runs the remaining steps in order, rethrowing any exception a work call stored for its
    // entry.
    pool.finish();
    if (!m_cancelled) logger().detailLine("d, " + m_action + ", done.");
}

void ActionRun::shareParts(std::size_t count, const std::function<void(std::size_t)>& part) {
    if (m_pool != nullptr) {
        m_pool->shareParts(count, part);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) part(i);
}

void ActionRun::entryFailed(std::string_view step, std::string_view path, std::string_view error) {
    logger().errorLine("e, " + m_action + ", data, " + std::string(step) + " " + std::string(path));
    streamError(error);
}

void ActionRun::writeResult(std::string_view path, const EntryStat& stat, bool ok, std::string extra) {
    writeResult(EntryResult(std::string(path), stat, std::move(extra), m_action, ok, m_fields));
}

void ActionRun::writeResult(const EntryResult& result) { logger().writeLine(formatResultLine(result)); }

// With errexit, the exit code 1 and the cancellation are set before the lines are written. The
// cancelOnError line reports that errexit value.
void ActionRun::streamError(std::string_view error) {
    const bool errexit = m_walker.errexit();
    if (errexit) {
        m_walker.exitStatus().set(1);
        m_cancelled = true;
    }
    logger().detailLine("d, " + m_action + ", cancelOnError:" + std::string(boolText(errexit)));
    logger().errorLine("e, " + m_action + ", error. " + std::string(error));
}

}  // namespace qz
