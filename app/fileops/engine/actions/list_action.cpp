// The list action.
#include "engine/actions/list_action.h"

#include <algorithm>

#include "engine/actions/action_run.h"

namespace qz {

void listEntries(FileWalker& walker, bool matched, EntryType type) {
    ActionRun run(walker, "list");
    std::vector<FormatField> fields = parseFormatFields(walker.fields());
    if (!matched) fields.push_back(FormatField::extra);
    const auto shows = [&](FormatField field) { return std::find(fields.begin(), fields.end(), field) != fields.end(); };
    walker.setTypeOnly(!shows(FormatField::size) && !shows(FormatField::time) && !shows(FormatField::perm));
    run.forEach(
        type,
        [&](const FilteredEntry& entry) {
            run.writeResult(EntryResult(entry.path, entry.stat, entry.reason, "list",
                                        entry.stat.type != EntryType::notFound, fields));
        },
        matched ? Channel::accepted : Channel::rejected);
}

}  // namespace qz
