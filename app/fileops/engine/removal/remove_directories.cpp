// rmdir: collect, sort deepest first, remove each directory relative to the source's descriptor.
#include "engine/removal/remove_directories.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/actions/action_run.h"
#include "engine/removal/status_need.h"
#include "engine/removal/directory_removal.h"
#include "engine/walker/entry_status.h"

namespace qz {

namespace {

struct Candidate {
    std::string path;
    EntryStat stat;
    std::string extra;
};

// The part of `path` below `source` ("" when `path` is not below it).
std::string_view relativeBelow(std::string_view path, std::string_view source) {
    if (path.size() <= source.size() || path.substr(0, source.size()) != source) return {};
    std::string_view rest = path.substr(source.size());
    if (rest.front() == '/') {
        rest.remove_prefix(1);
    } else if (source.back() != '/') {
        return {};
    }
    return rest;
}

class DirectoryRemover {
public:
    DirectoryRemover(const std::string& source, bool force) : m_source(source), m_force(force) {
        m_base = UniqueFd(::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!m_base.valid()) m_baseError = errno;
    }

    RemoveResult remove(const Candidate& candidate) const {
        if (candidate.path == m_source) return removeDirectoryAt(AT_FDCWD, m_source, m_source, m_force);
        const std::string_view relative = relativeBelow(candidate.path, m_source);
        int error = m_baseError;
        std::string name;
        if (relative.empty()) {
            error = EINVAL;
        } else if (m_base.valid()) {
            const UniqueFd parent = openParentBelow(m_base.get(), relative, name, error);
            if (parent.valid()) return removeDirectoryAt(parent.get(), name, candidate.path, m_force);
        }
        if (error == ENOENT) return {RemoveOutcome::missing, {}};
        if (error == ELOOP || error == ENOTDIR) {
            return {RemoveOutcome::failed, "cannot remove " + candidate.path + ": a symbolic link or a file stands in its path"};
        }
        return {RemoveOutcome::failed, "cannot remove " + candidate.path + ": " + std::strerror(error)};
    }

private:
    const std::string& m_source;
    bool m_force;
    UniqueFd m_base;
    int m_baseError = 0;
};

}  // namespace

void removeDirectories(FileWalker& walker, bool force, bool keeptop) {
    ActionRun run(walker, "rmdir");
    skipUnneededStatus(walker);

    // A walk that the exit code stops hands over nothing; the source must then not be removed
    // either, or a stopped run would still delete it (with force, all of it).
    const int code = walker.exitStatus().code();
    const bool stopped = code == 1 || code == 130;

    std::vector<Candidate> candidates;
    walker.walk(
        Channel::accepted,
        [&candidates](const FilteredEntry& entry) {
            if (entry.stat.type == EntryType::directory) candidates.push_back({entry.path, entry.stat, {}});
            return true;
        },
        [](const std::string&) { return false; });
    if (!stopped && walker.pathType() == EntryType::directory) {
        candidates.push_back({walker.source(), readPathStat(walker.source()), "source"});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.path.size() > b.path.size(); });
    if (keeptop && !candidates.empty()) candidates.pop_back();

    const DirectoryRemover remover(walker.source(), force);
    for (const Candidate& candidate : candidates) {
        const RemoveResult result = remover.remove(candidate);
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
