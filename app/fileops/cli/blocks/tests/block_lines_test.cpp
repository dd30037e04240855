/*
 * Table-driven tests of the block-line helpers: matching "qz" file commands, the
 * undefined-variable and subcommand checks, set/export parsing, and collecting script variables.
 * Each case runs under SCOPED_TRACE with its line, so a failed expectation names the line that
 * produced it.
 */
#include "cli/blocks/block_lines.h"

#include <gtest/gtest.h>

#include "engine/results/tool_error.h"

namespace qz {
namespace {

TEST(BlockLinesTest, KnownToolCommands) {
    struct Case {
        const char* line;
        bool known;
    };
    const Case kCases[] = {
        {"qz list .", true},
        {"qz search . --regexp=a", true},
        {"qz wipe", true},
        {"qz execute . --x", false},
        {"qz compress .", false},
        {"qz", false},
        {"qz  list .", false},
        {"qzz list .", false},
        {" qz list", false},
        {"QZ list .", false},
        {"", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(isKnownToolCommand(c.line, commandBlockActions()), c.known);
    }
}

TEST(BlockLinesTest, LineChecks) {
    struct Case {
        const char* line;
        bool commandCheck;
        const char* error;  // "" when the line passes
    };
    // "%PAT%" stays unexpanded after "${SRC}" is replaced because PAT is not in `variables`, so
    // that line fails on it. A line that passes must have an empty expected error.
    const Case kCases[] = {
        {"qz list $SRC", true, ""},
        {"qz list ${SRC}/x --pattern=%PAT%", true, "err: undef %PAT%, qz list ${SRC}/x --pattern=%PAT%"},
        {"qz list ${MISSING}", true, "err: undef ${MISSING}, qz list ${MISSING}"},
        {"qz execute . --config=x.yaml", true, "err: subcmd qz execute . --config=x.yaml"},
        {"echo $SRC", false, ""},
        {"echo $NOPE", false, "err: undef $NOPE, echo $NOPE"},
    };
    const VariableMap variables = {{"SRC", "/data"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        try {
            checkBlockLine(c.line, variables, c.commandCheck);
            // A line that passes while an error is expected fails here, because c.error is not "".
            EXPECT_STREQ(c.error, "");
        } catch (const ToolError& error) {
            EXPECT_EQ(error.message(), c.error);
        }
    }
}

TEST(BlockLinesTest, SetAndExportLines) {
    struct Case {
        const char* line;
        VariableMap variables;
    };
    // "export A=b=c" gives nothing because its word has two "=". "SET A=1" and "echo x=1" take the
    // branch that only drops the first word.
    const Case kCases[] = {
        {"export A=1; export B=2", {{"A", "1"}, {"B", "2"}}},
        {"set A=1 && set B=2", {{"A", "1"}, {"B", "2"}}},
        {"export A=1", {{"A", "1"}}},
        {"set asset=1 && set b=2", {{"", "1"}, {"b", "2"}}},  // "set" inside "asset" is blanked too
        {"export A=b=c", {}},
        {"SET A=1", {{"A", "1"}}},
        {"echo x=1", {{"x", "1"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parseSetExportLine(c.line), c.variables);
    }
}

TEST(BlockLinesTest, ScriptVariablesComeFromSetAndExportLinesOnly) {
    // "A" is 3 because the later line wins. "echo B=2" is not a set or export line, and " export
    // D=5" is skipped because its first part is empty.
    const std::vector<std::string> scripts = {"export A=1", "echo B=2", "Set A=3 && set C=4", " export D=5"};
    EXPECT_EQ(collectScriptVariables(scripts), (VariableMap{{"A", "3"}, {"C", "4"}}));
}

}  // namespace
}  // namespace qz
