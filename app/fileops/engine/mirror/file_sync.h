// Bringing one destination file up to date with its source file: skipped when the destination
// already has the source's length, modification time and bytes; otherwise copied.
#pragma once

#include <cstdint>
#include <string>

#include "engine/results/entry_stat.h"

namespace qz {

struct FileSyncResult {
    bool ok = false;
    bool copied = false;    // false for a destination that was already up to date
    EntryStat destination;  // the destination's status after the sync, when ok
    std::string error;      // what failed, with the path, when not ok
};

// Syncs destination files with their source files into one target, on one thread. A sync creates
// missing parent directories, takes the source's permission bits (less the umask) and its
// modification time, and never leaves a partly written file: a new destination is removed again
// on failure, an existing one is replaced only by a complete copy (written beside it, then
// renamed over it). The source is only read. Below the target no link is followed: a link that
// stands for a directory on the way fails the sync ("cannot write through the link <path>"), and
// one that stands at the destination's name is replaced by the copy.
//
// The target and the directory of the last destination stay open between syncs, so that the
// next file of the same directory takes one open relative to it instead of a walk down from the
// target; the hidden names of the copies come from a generator seeded once.
class FileSyncer {
public:
    explicit FileSyncer(std::string target);
    ~FileSyncer();
    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // Syncs `destination` with the source file open on `sourceFd` (read from its start; named
    // `source` in errors), whose status the walk read as `sourceStat`.
    FileSyncResult sync(int sourceFd, const std::string& source, const EntryStat& sourceStat,
                        const std::string& destination);

private:
    // The open directory that holds `destination` (not to be closed by the caller), and the
    // destination's name in it; -1 with `error` set on failure.
    int openParent(const std::string& destination, std::string& name, std::string& error);
    int openTarget(std::string& error);
    std::string hiddenName(const std::string& name);

    std::string m_target;
    int m_targetFd = -1;
    std::string m_lastDir;  // the parent, as written in the destination, of m_lastDirFd
    int m_lastDirFd = -1;
    bool m_lastDirKnown = false;
    std::uint64_t m_nameState = 0;
};

}  // namespace qz
