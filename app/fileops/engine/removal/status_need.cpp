// The status a removal action needs.
#include "engine/removal/status_need.h"

#include <algorithm>

#include "engine/results/entry_result.h"

namespace qz {

void skipUnneededStatus(FileWalker& walker) {
    const std::vector<FormatField> fields = parseFormatFields(walker.fields());
    const auto shows = [&fields](FormatField field) {
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    };
    walker.setTypeOnly(!shows(FormatField::size) && !shows(FormatField::time) && !shows(FormatField::perm));
}

}  // namespace qz
