// Unpacks an archive into a target directory entry by entry: regular files and directories are
// written, links, devices and other special entries are skipped, and an entry whose destination
// would leave the target is refused. What happens to each entry, skips included, is reported to
// an UnpackSink.
#pragma once

#include <sys/stat.h>

#include <string>

#include "engine/archive/entry_placement.h"

struct archive_entry;

namespace qz {

class ArchiveReader;

class UnpackSink {
public:
    virtual ~UnpackSink() = default;
    // A file or directory was written; `status` is its new status.
    virtual void written(const std::string& destination, const struct stat& status, bool directory) = 0;
    // An entry could not be written. `created` is true when a file was already created when its
    // content failed; `entry` is the archive's record of it. Returns whether unpacking goes on.
    virtual bool failed(const std::string& destination, const std::string& error, bool created,
                        archive_entry* entry) = 0;
    // The entry would leave the target and was not written.
    virtual void refused(const std::string& destination) = 0;
    // The archive reported a problem with an entry it could skip.
    virtual void warned(const std::string& warning) = 0;
    // An entry of a kind that is never extracted (a link, a device); `reason` names the kind.
    virtual void skipped(const std::string& destination, const std::string& reason) = 0;
};

// Unpacks all entries of the opened `reader` into `target`. Returns false, with `error` set, when
// the archive cannot be read to its end (corrupt or truncated); entries before that point stay.
// Returns true, having written no further entry, when the sink ends the unpacking at a failure.
bool unpackArchive(ArchiveReader& reader, const std::string& target, PlacementRule rule, UnpackSink& sink,
                   std::string& error);

}  // namespace qz
