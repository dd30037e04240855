// rmdir: collect, sort deepest first, remove each directory relative to its parent's descriptor.
// A forced removal without close-on-error first deletes the files the walk listed on all cores,
// each worker taking a run of neighbouring directories (deletions in one directory contend on its
// lock, and neighbours share most of their way from the top); the
// directories then go one after another, deepest first, and their lines are the same as when
// everything is deleted in their turn: a directory with a file that could not be deleted fails
// with that file's error.
#include "engine/removal/rmdir_action.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/action_run.h"
#include "engine/actions/parallel_for.h"
#include "engine/platform/hardware_threads.h"
#include "engine/removal/directory_removal.h"
#include "engine/removal/status_need.h"
#include "engine/walker/directory_cursor.h"
#include "engine/walker/entry_status.h"
#include "engine/walker/thread_cursors.h"

namespace qz {

namespace {

// The forced removal's deletions go in runs of neighbouring directories, about this many runs per
// thread and this long at least: each run opens its first directory from the top.
constexpr std::size_t kRunsPerThread = 4;
constexpr std::size_t kShortestRun = 64;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A directory to remove. Its path is not kept whole (in a deep tree the paths of all the
// directories add up to the depth squared): it is its parent candidate's path followed by `tail`.
struct Candidate {
    std::size_t parent = kNone;  // the nearest candidate above it; kNone: its path starts with the source's
    std::string tail;            // the rest of its path: "/name", or more parts when those between were not accepted
    std::size_t length = 0;      // of the whole path
    std::size_t level = 0;       // candidates above it
    EntryStat stat;
    std::string extra;
    std::vector<std::string> entries;  // with force: the names of the other entries the walk found in it
};

// The candidates in walk order, and the order to remove them in: longest path first.
struct Candidates {
    std::vector<Candidate> all;
    std::vector<std::size_t> order;
};

// Builds candidates' paths one after another, keeping what the last path shares with the next:
// going from a directory to its parent or a neighbour costs a name, not a path.
class CandidatePaths {
public:
    CandidatePaths(const std::vector<Candidate>& candidates, const std::string& source)
        : m_candidates(candidates), m_sourceLength(source.size()), m_path(source) {}

    const std::string& of(std::size_t index) {
        m_climb.clear();
        std::size_t at = index;
        while (at != kNone && !onChain(at)) {
            m_climb.push_back(at);
            at = m_candidates[at].parent;
        }
        m_chain.resize(at == kNone ? 0 : m_candidates[at].level + 1);
        m_path.resize(at == kNone ? m_sourceLength : m_candidates[at].length);
        for (auto down = m_climb.rbegin(); down != m_climb.rend(); ++down) {
            m_path += m_candidates[*down].tail;
            m_chain.push_back(*down);
        }
        return m_path;
    }

private:
    bool onChain(std::size_t index) const {
        const std::size_t level = m_candidates[index].level;
        return level < m_chain.size() && m_chain[level] == index;
    }

    const std::vector<Candidate>& m_candidates;
    std::size_t m_sourceLength;
    std::string m_path;                // the path of the last candidate asked for
    std::vector<std::size_t> m_chain;  // the candidates it is built of, outermost first
    std::vector<std::size_t> m_climb;
};

// Collects the accepted directories and, for a forced removal, the names of the other entries
// the walk lists in each, so that removing a directory needs no second reading of it. The walk
// hands each directory over before its contents, so the directories above an entry form a stack.
class CandidateCollector {
public:
    CandidateCollector(const std::string& source, bool withEntries) : m_source(source), m_withEntries(withEntries) {
        m_top.length = source.size();
        m_top.extra = "source";
    }

    void add(const FilteredEntry& entry) {
        const bool directory = entry.stat.type == EntryType::directory;
        if (!directory && !m_withEntries) return;
        // The open candidates lead to the last directory added; the ones that hold this entry are
        // those within the bytes its path shares with that directory's.
        const std::size_t common = commonPrefixLength(entry.path, m_lastDirectory);
        while (!m_open.empty() && !holds(entry.path, common, m_candidates[m_open.back()].length)) m_open.pop_back();
        const std::size_t slash = entry.path.rfind('/');
        const std::size_t parentLength = slash == std::string::npos ? 0 : slash;
        if (directory) {
            const std::size_t parent = m_open.empty() ? kNone : m_open.back();
            const std::size_t start = parent == kNone ? m_source.size() : m_candidates[parent].length;
            Candidate candidate;
            candidate.parent = parent;
            candidate.tail = entry.path.substr(start);
            candidate.length = entry.path.size();
            candidate.level = parent == kNone ? 0 : m_candidates[parent].level + 1;
            candidate.stat = entry.stat;
            m_candidates.push_back(std::move(candidate));
            m_open.push_back(m_candidates.size() - 1);
            m_lastDirectory = entry.path;
        } else if (!m_open.empty() && parentLength == m_candidates[m_open.back()].length) {
            m_candidates[m_open.back()].entries.push_back(entry.path.substr(slash + 1));
        } else if (m_open.empty() && std::string_view(entry.path).substr(0, parentLength) == m_source) {
            m_top.entries.push_back(entry.path.substr(slash + 1));
        }
    }

    // The candidates, the source last when `withSource`, and their order, longest path first.
    Candidates take(bool withSource) {
        if (withSource) {
            m_top.stat = readPathStat(m_source);
            m_candidates.push_back(std::move(m_top));
        }
        Candidates result;
        result.order.resize(m_candidates.size());
        for (std::size_t i = 0; i < result.order.size(); ++i) result.order[i] = i;
        std::stable_sort(result.order.begin(), result.order.end(), [this](std::size_t a, std::size_t b) {
            return m_candidates[a].length > m_candidates[b].length;
        });
        result.all = std::move(m_candidates);
        return result;
    }

private:
    // Whether the directory whose path is the first `length` bytes of the last directory's holds `path`.
    static bool holds(std::string_view path, std::size_t common, std::size_t length) {
        return length <= common && path.size() > length && path[length] == '/';
    }

    const std::string& m_source;
    bool m_withEntries;
    Candidate m_top;  // the source itself
    std::vector<Candidate> m_candidates;
    std::vector<std::size_t> m_open;  // the candidates above the last entry, outermost first
    std::string m_lastDirectory;      // the path of the last directory added
};

class DirectoryRemover {
public:
    DirectoryRemover(const std::string& source, bool force)
        : m_source(source),
          m_force(force),
          m_base(::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          m_cursor(m_base.get()) {
        if (!m_base.valid()) m_baseError = errno;
    }

    // Removes the candidate whose path is `path`; `entries`: the names still to delete in it,
    // known from the walk.
    RemoveResult remove(const std::string& path, std::span<const std::string> entries) {
        if (path == m_source) return removeDirectoryAt(AT_FDCWD, m_source, m_source, m_force, entries, &m_release);
        const std::string_view relative = relativeBelow(path, m_source);
        int error = m_baseError;
        if (relative.empty()) {
            error = EINVAL;
        } else if (m_base.valid()) {
            std::string_view name;
            const int parent = m_cursor.openParent(relative, name, error);
            if (parent >= 0) return removeDirectoryAt(parent, std::string(name), path, m_force, entries, &m_release);
        }
        if (error == ENOENT) return {RemoveOutcome::missing, {}};
        if (error == ELOOP || error == ENOTDIR) {
            return {RemoveOutcome::failed, "cannot remove " + path + ": a symbolic link or a file stands in its path"};
        }
        return {RemoveOutcome::failed, "cannot remove " + path + ": " + std::strerror(error)};
    }

    // Deletes the entries the walk listed in every candidate on all cores; for each place in the
    // order the failure that stopped its candidate's deletions, "" when none did (one that cannot
    // be opened is left to its own removal). Each worker takes a run of neighbours in the order,
    // so its paths and its cursor move by a level at a time.
    std::vector<std::string> deleteListedEntriesOnAllCores(const Candidates& candidates) const {
        const std::size_t count = candidates.order.size();
        std::vector<std::string> failures(count);
        if (!m_base.valid()) return failures;
        const std::size_t threads = hardwareThreads();
        const std::size_t run = std::max<std::size_t>(kShortestRun, count / (threads * kRunsPerThread) + 1);
        ThreadCursors cursors(m_base.get(), threads);
        parallelFor((count + run - 1) / run, [&](std::size_t part) {
            CandidatePaths paths(candidates.all, m_source);
            std::optional<DirectoryCursor> spare;
            DirectoryCursor& cursor = cursors.mineOr(spare);
            for (std::size_t i = part * run; i < std::min(count, (part + 1) * run); ++i) {
                const Candidate& candidate = candidates.all[candidates.order[i]];
                if (candidate.entries.empty()) continue;
                const std::string& path = paths.of(candidates.order[i]);
                int error = 0;
                const int dir = cursor.open(relativeBelow(path, m_source), error);
                if (dir >= 0) failures[i] = deleteListedEntries(dir, path, candidate.entries, nullptr);
            }
        });
        return failures;
    }

private:
    const std::string& m_source;
    bool m_force;
    UniqueFd m_base;
    int m_baseError = 0;
    DirectoryCursor m_cursor;
    DeferredRelease m_release;
};

}  // namespace

void removeDirectories(FileWalker& walker, bool force, bool keeptop) {
    ActionRun run(walker, "rmdir");
    skipUnneededStatus(walker);

    // A walk that the exit code stops hands over nothing; the source must then not be removed
    // either, or a stopped run would still delete it (with force, all of it).
    const bool stopped = walker.exitStatus().stopped();

    CandidateCollector collector(walker.source(), force);
    walker.walk(
        Channel::accepted,
        [&collector](const FilteredEntry& entry) {
            collector.add(entry);
            return true;
        },
        [](const std::string&) { return false; });
    Candidates candidates = collector.take(!stopped && walker.pathType() == EntryType::directory);
    if (keeptop && !candidates.order.empty()) candidates.order.pop_back();

    DirectoryRemover remover(walker.source(), force);
    // With close-on-error nothing after a failed directory may be touched, so then every
    // directory's files go in its turn.
    const bool early = force && !walker.errexit();
    const std::vector<std::string> failures =
        early ? remover.deleteListedEntriesOnAllCores(candidates) : std::vector<std::string>{};
    CandidatePaths paths(candidates.all, walker.source());
    for (std::size_t i = 0; i < candidates.order.size(); ++i) {
        const Candidate& candidate = candidates.all[candidates.order[i]];
        const std::string& path = paths.of(candidates.order[i]);
        RemoveResult result;
        if (!early)
            result = remover.remove(path, candidate.entries);
        else if (failures[i].empty())
            result = remover.remove(path, {});
        else
            result = {RemoveOutcome::failed, failures[i]};
        if (result.outcome == RemoveOutcome::missing) continue;
        const bool ok = result.outcome != RemoveOutcome::failed;
        if (!ok) {
            walker.exitStatus().set(1);
            run.logger().errorLine("e, " + run.action() + ", delete, " + result.error);
            run.logger().errorLine("");
        }
        run.writeResult(path, candidate.stat, ok, candidate.extra);
        if (!ok && walker.errexit()) break;
    }
}

}  // namespace qz
