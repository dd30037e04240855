// The list action.
#include "engine/actions/list_action.h"

#include <algorithm>

#include "engine/actions/action_run.h"

namespace qz {

void listEntries(FileWalker& walker, bool matched, EntryType type) {
    ActionRun run(walker, "list");
    std::vector<FormatField> fields = parseFormatFields(walker.fields());
    // A not-matched list always shows the extra field, which carries each rejection reason, even
    // when the fields do not name it.
    if (!matched) fields.push_back(FormatField::extra);
    const auto shows = [&](FormatField field) {
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    };
    // Asks the walker for type only when none of the shown fields needs size, time or permissions.
    walker.setTypeOnly(!shows(FormatField::size) && !shows(FormatField::time) && !shows(FormatField::perm));
    const ResultLineFormat format("list", fields);
    std::string line;  // reused: one line's room serves every entry
    run.forEach(
        type,
        [&](const FilteredEntry& entry) {
            line.clear();
            // An entry is reported ok unless its stat says notFound; entry.reason fills the extra
            // field.
            format.append(line, entry.path, entry.stat, entry.stat.type != EntryType::notFound, entry.reason);
            run.logger().writeLine(line);
        },
        matched ? Channel::accepted : Channel::rejected);
}

}  // namespace qz
