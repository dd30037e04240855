// fdups: collect the walk, search it, print the groups.
#include "engine/dups/fdups_action.h"

#include <vector>

#include "engine/actions/action_run.h"
#include "engine/dups/duplicate_search.h"
#include "engine/hash/crc64.h"
#include "engine/walker/source_files.h"

namespace qz {

void findDuplicates(FileWalker& walker) {
    ActionRun run(walker, "fdups");
    std::vector<FilteredEntry> entries;
    // The whole walk is collected first because the search needs every candidate; candidate i is
    // entries[i], so result indexes point straight back into entries.
    run.forEach(EntryType::file, [&entries](const FilteredEntry& entry) { entries.push_back(entry); });
    if (run.cancelled()) return;

    std::vector<DuplicateCandidate> files;
    files.reserve(entries.size());
    for (const FilteredEntry& entry : entries) {
        files.push_back({entry.path, entry.stat.size, entry.stat.device, entry.stat.inode});
    }
    // The second argument is true when the walk's source is a directory, so the search reopens
    // files through it.
    const SourceFiles source(walker.source(), walker.pathType() == EntryType::directory);
    const DuplicateSearch search = searchDuplicates(files, &source);

    // Unreadable files are reported before any group, so a cancel here ends the action with no
    // group written.
    for (const UnreadableFile& file : search.unreadable) {
        run.entryFailed("delete", entries[file.index].path, file.error);
        if (run.cancelled()) return;
    }
    for (const DuplicateGroup& group : search.groups) {
        const std::string extra = "hash:" + crc64Text(group.crc);
        run.logger().writeLine("i, fdups, " + extra);
        for (std::size_t member : group.members) {
            const FilteredEntry& entry = entries[member];
            run.writeResult(entry.path, entry.stat, true, extra);
        }
    }
}

}  // namespace qz
