// rmdir: collect, sort deepest first, remove each directory relative to its parent's descriptor.
// A forced removal without close-on-error first deletes the files the walk listed on all cores,
// one directory per worker at a time (deletions in one directory contend on its lock); the
// directories then go one after another, deepest first, and their lines are the same as when
// everything is deleted in their turn: a directory with a file that could not be deleted fails
// with that file's error.
#include "engine/removal/remove_directories.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/action_run.h"
#include "engine/actions/parallel_for.h"
#include "engine/removal/directory_cursor.h"
#include "engine/removal/directory_removal.h"
#include "engine/removal/status_need.h"
#include "engine/removal/thread_cursors.h"
#include "engine/walker/entry_status.h"

namespace qz {

namespace {

struct Candidate {
    std::string path;
    EntryStat stat;
    std::string extra;
    std::vector<std::string> entries;  // with force: the names of the other entries the walk found in it
};

// Collects the accepted directories and, for a forced removal, the names of the other entries
// the walk lists in each, so that removing a directory needs no second reading of it. The walk
// hands each directory over before its contents, so the directories above an entry form a stack.
class CandidateCollector {
public:
    CandidateCollector(const std::string& source, bool withEntries) : m_withEntries(withEntries) {
        m_source.path = source;
        m_source.extra = "source";
    }

    void add(const FilteredEntry& entry) {
        const bool directory = entry.stat.type == EntryType::directory;
        if (!directory && !m_withEntries) return;
        const std::size_t slash = entry.path.rfind('/');
        const std::string_view parent(entry.path.data(), slash == std::string::npos ? 0 : slash);
        while (!m_open.empty() && !isBelow(entry.path, m_candidates[m_open.back()].path)) m_open.pop_back();
        if (directory) {
            m_candidates.push_back({entry.path, entry.stat, {}, {}});
            m_open.push_back(m_candidates.size() - 1);
        } else if (!m_open.empty() && parent == m_candidates[m_open.back()].path) {
            m_candidates[m_open.back()].entries.push_back(entry.path.substr(slash + 1));
        } else if (m_open.empty() && parent == m_source.path) {
            m_source.entries.push_back(entry.path.substr(slash + 1));
        }
    }

    // The candidates, the source last when `withSource`, sorted longest path first.
    std::vector<Candidate> take(bool withSource) {
        if (withSource) {
            m_source.stat = readPathStat(m_source.path);
            m_candidates.push_back(std::move(m_source));
        }
        std::stable_sort(m_candidates.begin(), m_candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.path.size() > b.path.size(); });
        return std::move(m_candidates);
    }

private:
    static bool isBelow(std::string_view path, std::string_view dir) {
        return path.size() > dir.size() && path[dir.size()] == '/' && path.substr(0, dir.size()) == dir;
    }

    bool m_withEntries;
    Candidate m_source;
    std::vector<Candidate> m_candidates;
    std::vector<std::size_t> m_open;  // the candidates above the last entry, outermost first
};

class DirectoryRemover {
public:
    DirectoryRemover(const std::string& source, bool force)
        : m_source(source), m_force(force), m_base(::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          m_cursor(m_base.get()) {
        if (!m_base.valid()) m_baseError = errno;
    }

    // Removes the candidate; `entries`: the names still to delete in it, known from the walk.
    RemoveResult remove(const Candidate& candidate, std::span<const std::string> entries) {
        if (candidate.path == m_source) {
            return removeDirectoryAt(AT_FDCWD, m_source, m_source, m_force, entries, &m_release);
        }
        const std::string_view relative = relativeBelow(candidate.path, m_source);
        int error = m_baseError;
        if (relative.empty()) {
            error = EINVAL;
        } else if (m_base.valid()) {
            std::string_view name;
            const int parent = m_cursor.openParent(relative, name, error);
            if (parent >= 0) {
                return removeDirectoryAt(parent, std::string(name), candidate.path, m_force, entries, &m_release);
            }
        }
        if (error == ENOENT) return {RemoveOutcome::missing, {}};
        if (error == ELOOP || error == ENOTDIR) {
            return {RemoveOutcome::failed, "cannot remove " + candidate.path + ": a symbolic link or a file stands in its path"};
        }
        return {RemoveOutcome::failed, "cannot remove " + candidate.path + ": " + std::strerror(error)};
    }

    // Deletes the entries the walk listed in every candidate on all cores; for each candidate the
    // failure that stopped its deletions, "" when none did (one that cannot be opened is left to
    // its own removal).
    std::vector<std::string> deleteListedEntriesOnAllCores(const std::vector<Candidate>& candidates) const {
        std::vector<std::string> failures(candidates.size());
        if (!m_base.valid()) return failures;
        ThreadCursors cursors(m_base.get(), std::max(1u, std::thread::hardware_concurrency()));
        parallelFor(candidates.size(), [&](std::size_t i) {
            const Candidate& candidate = candidates[i];
            if (candidate.entries.empty()) return;
            std::optional<DirectoryCursor> spare;
            int error = 0;
            const int dir = cursors.mineOr(spare).open(relativeBelow(candidate.path, m_source), error);
            if (dir >= 0) failures[i] = deleteListedEntries(dir, candidate.path, candidate.entries, nullptr);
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
    const int code = walker.exitStatus().code();
    const bool stopped = code == 1 || code == 130;

    CandidateCollector collector(walker.source(), force);
    walker.walk(
        Channel::accepted,
        [&collector](const FilteredEntry& entry) {
            collector.add(entry);
            return true;
        },
        [](const std::string&) { return false; });
    std::vector<Candidate> candidates = collector.take(!stopped && walker.pathType() == EntryType::directory);
    if (keeptop && !candidates.empty()) candidates.pop_back();

    DirectoryRemover remover(walker.source(), force);
    // With close-on-error nothing after a failed directory may be touched, so then every
    // directory's files go in its turn.
    const bool early = force && !walker.closeOnError();
    const std::vector<std::string> failures = early ? remover.deleteListedEntriesOnAllCores(candidates) : std::vector<std::string>{};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& candidate = candidates[i];
        RemoveResult result;
        if (!early) result = remover.remove(candidate, candidate.entries);
        else if (failures[i].empty()) result = remover.remove(candidate, {});
        else result = {RemoveOutcome::failed, failures[i]};
        if (result.outcome == RemoveOutcome::missing) continue;
        const bool ok = result.outcome != RemoveOutcome::failed;
        if (!ok) {
            walker.exitStatus().set(1);
            run.logger().errorLine("e, " + run.action() + ", delete, " + result.error);
            run.logger().errorLine("");
        }
        run.writeResult(candidate.path, candidate.stat, ok, candidate.extra);
        if (!ok && walker.closeOnError()) break;
    }
}

}  // namespace qz
