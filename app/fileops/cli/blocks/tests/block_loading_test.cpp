/*
 * Tests of loading command and script blocks from YAML configurations: the default block, block
 * order with repeats dropped, and each load error message. Each test makes a platform profile
 * current through ScopedProfile and pairs it with the matching "os" value. Error cases are
 * table-driven; any load that returns instead of throwing counts as a failure.
 */
#include "cli/blocks/block_loading.h"

#include <gtest/gtest.h>

#include "engine/platform/profile.h"
#include "engine/results/tool_error.h"

namespace qz {
namespace {

ToolConfig yamlConfig(std::string_view yaml) { return ToolConfig({}, {}, yaml, "config_txt"); }

TEST(BlockLoadingTest, BlocksLoadInOrderWithTheirLinesAsWritten) {
    ScopedProfile linux(PlatformProfile::forLinux());
    const ToolConfig config = yamlConfig(
        "os: linux\n"
        "commands: ['qz list $SRC']\n"
        "mine: ['qz fdups .', 'qz clean ${SRC}']\n");
    std::vector<std::string> blocks;
    const BlockList loaded = loadCommandBlocks(config, {{"SRC", "/data"}}, blocks);
    // The empty vector passed in comes back holding the default block name.
    EXPECT_EQ(blocks, (std::vector<std::string>{"commands"}));
    EXPECT_EQ(loaded, (BlockList{{"commands", {"qz list $SRC"}}}));

    // "mine" is named twice but loaded once, at its first position.
    blocks = {"mine", "commands", "mine"};
    EXPECT_EQ(loadCommandBlocks(config, {{"SRC", "/data"}}, blocks),
              (BlockList{{"mine", {"qz fdups .", "qz clean ${SRC}"}}, {"commands", {"qz list $SRC"}}}));
}

TEST(BlockLoadingTest, LoadErrors) {
    struct Case {
        const char* yaml;
        std::vector<std::string> blocks;
        bool scripts;
        const char* error;
    };
    // A missing "os" fails like a wrong one. A script load skips the qz command check but keeps
    // the undefined-variable check. Naming "commands" for a script load still requires that block
    // to exist.
    const Case kCases[] = {
        {"os: windows\ncommands: [qz list .]", {}, false, "err: invalid os"},
        {"commands: [qz list .]", {}, false, "err: invalid os"},
        {"os: linux\ncommands: []", {}, false, "err: required commands list"},
        {"os: linux\ncommands: [qz list .]", {"nope"}, false, "err: required nope list"},
        {"os: linux\ncommands: [qz execute . --config=a.yaml]", {}, false, "err: subcmd qz execute . --config=a.yaml"},
        {"os: linux\ncommands: ['qz list $NOPE']", {}, false, "err: undef $NOPE, qz list $NOPE"},
        {"os: linux\nscripts: ['echo %NOPE%']", {}, true, "err: undef %NOPE%, echo %NOPE%"},
        {"os: linux\nscripts: [echo hi]", {"commands"}, true, "err: required commands list"},
    };
    ScopedProfile linux(PlatformProfile::forLinux());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        std::vector<std::string> blocks = c.blocks;
        try {
            const ToolConfig config = yamlConfig(c.yaml);
            // Reaching the next statement means no error was thrown.
            c.scripts ? loadScriptBlocks(config, {}, blocks) : loadCommandBlocks(config, {}, blocks);
            ADD_FAILURE() << "no error";
        } catch (const ToolError& error) {
            EXPECT_EQ(error.message(), c.error);
        }
    }
}

// Under the Windows profile, "os: windows" is accepted, and the lines come back as written, set
// and export lines included.
TEST(BlockLoadingTest, WindowsRecordsLoadUnderTheWindowsProfile) {
    ScopedProfile windows(PlatformProfile::forWindows());
    std::vector<std::string> blocks;
    const ToolConfig config = yamlConfig("os: windows\nscripts: [echo hi, export A=1]");
    EXPECT_EQ(loadScriptBlocks(config, {}, blocks), (BlockList{{"scripts", {"echo hi", "export A=1"}}}));
}

}  // namespace
}  // namespace qz
