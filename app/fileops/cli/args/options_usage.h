// The options part of a usage text: one entry per option with its names, value name and help,
// its default, and its allowed values with their explanations.
#pragma once

#include <string>
#include <vector>

#include "cli/args/option_spec.h"

namespace qz {

// The lines for `options`, in declaration order, joined by "\n" (no final line break). Help texts
// start in one column: four blanks after the longest "-a, --name=<value>" part, and at least two
// after the longest allowed value ("[modified] (default)").
std::string optionsUsage(const std::vector<OptionSpec>& options);

}  // namespace qz
