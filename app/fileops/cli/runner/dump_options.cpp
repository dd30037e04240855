// The verbose option dump.
#include "cli/runner/dump_options.h"

#include <algorithm>

#include "cli/runner/tool_runner.h"
#include "engine/results/entry_result.h"
#include "engine/results/text_form.h"

namespace qz {

void dumpOptions(ToolLogger& logger, const ToolRunner& runner, std::string_view source) {
    // Every value comes from the runner's resolved values, except the source, which the caller
    // passes separately.
    const RunValues& v = runner.values();
    logger.detailLine("i, pattern:" + v.pattern.get() + ", excludes:" + listText(v.excludes.get()));
    const std::vector<std::string>& fields = v.fields.get();
    // time_type is shown only when the time field is requested, since no other output uses it.
    if (std::find(fields.begin(), fields.end(), "time") != fields.end()) {
        logger.detailLine("i, time_type:" + v.timeType.get());
    }
    if (!v.define.get().empty()) logger.detailLine("i, define:" + mapText(v.define.get()));
    if (const std::vector<std::uint64_t>& sizes = v.sizes.get(); !sizes.empty()) {
        std::vector<std::string> formatted;
        // Each bound is shown raw and in formatSize form: for example, sizes 0 and 1024 print as
        // [0, 1024], [0B, 1.0K].
        for (std::uint64_t size : sizes) formatted.push_back(formatSize(size));
        logger.detailLine("i, sizes:" + listText(sizes) + ", " + listText(formatted));
    }
    if (!v.times.get().empty()) logger.detailLine("i, times:" + listText(v.times.get()));
    logger.detailLine("i, source:" + std::string(source));
}

}  // namespace qz
