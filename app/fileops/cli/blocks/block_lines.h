// The lines of command and script blocks: which lines are qz file commands, the check of a line's
// variables, and the variables that "set" and "export" lines of a script define.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vars/expand_variables.h"

namespace qz {

// The file actions a command block may run: list, search, fdups, unarchive, archive, mirror,
// rmdir, clean and wipe.
std::span<const std::string_view> commandBlockActions();

// True when the line, split at each blank, has at least two parts, the first exactly "qz" and
// the second (trimmed) one of `actions`.
bool isKnownToolCommand(std::string_view line, std::span<const std::string_view> actions);

// Checks one block line: throws ToolError "err: undef <reference>, <line>" when a variable
// reference is left after expanding the line with `variables`; with `commandCheck`, ToolError
// "err: subcmd <line>" when the line is not a known qz file command.
void checkBlockLine(const std::string& line, const VariableMap& variables, bool commandCheck);

// The variables of one "export A=1; export B=2" or "set A=1 && set B=2" line: each word with
// exactly one "=" gives a name and a value.
VariableMap parseSetExportLine(std::string_view line);

// The variables of the "set" and "export" lines among the script lines, later lines winning.
VariableMap collectScriptVariables(const std::vector<std::string>& scripts);

// The text split at every blank; blanks in a row give empty parts.
std::vector<std::string> splitAtBlanks(std::string_view text);

// One word of an expanded line, in the pieces it was expanded from.
using ExpandedWord = std::vector<ExpandedPiece>;

// The words of an expanded line: the written text is split at every blank as splitAtBlanks does
// (blanks in a row give empty words), a one-word value never.
std::vector<ExpandedWord> splitExpandedWords(const std::vector<ExpandedPiece>& pieces);

}  // namespace qz
