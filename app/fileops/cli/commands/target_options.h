// The options that mirror, archive and unarchive share: where the files go (target), how much of
// the source's path to keep below it (tail) and whether names are relative to the source.
#pragma once

#include <cstdint>
#include <string>

#include "cli/args/arg_results.h"
#include "cli/runner/tool_runner.h"

namespace qz {

struct TargetOptions {
    std::string target;
    std::int64_t tail = 0;
    bool relative = true;
};

// Reads "<command>.target", "<command>.tail" and "<command>.relative" (on by default) from the
// configuration and the command's options, the target resolved for `source`.
TargetOptions readTargetOptions(const std::string& command, ToolRunner& runner, const ArgResults& options,
                                const std::string& source);

// Moves the target below itself by the last `tail` parts of the source's path.
void applySourceTail(TargetOptions& options, const std::string& source);

// The verbose line's text "i, relative:<b>, tail:<n>, target:<shownTarget>".
std::string targetOptionsText(const TargetOptions& options, const std::string& shownTarget);

}  // namespace qz
