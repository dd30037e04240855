// qz fdups and qz mirror through the runner: what each resolves, checks and hands to its action.
// The buffer logger keeps detail lines, so the done lines show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/commands/fdups_command.h"
#include "cli/commands/mirror_command.h"
#include "engine/hash/crc64.h"
#include "cli/commands/tests/command_run.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using qz::testing::TreeBuilder;

using testing::CommandRun;

// Each call builds a fresh buffered runner holding only the mirror and fdups commands, so a test
// reads just the output and error of its own command line.
CommandRun runQz(const std::vector<std::string>& args) {
    return testing::BufferedRunner(testing::commandsOf<MirrorCommand, FdupsCommand>()).run(args);
}

TEST(FdupsCommand, PrintsGroupsOfTheSource) {
    TreeBuilder tree;
    tree.file("a", "twin").file("b", "twin").file("c", "other");
    // The expected hash comes from the shared content "twin" in the same crc64 text form, so a and
    // b make one group, while c, alone with "other", makes none.
    const std::string hash = "hash:" + crc64Text(crc64("twin"));
    const CommandRun run = runQz({"fdups", tree.root().string(), "--fields=ok,extra"});
    EXPECT_EQ(run.error, "");
    // The group prints as one "i, fdups, <hash>" line followed by one "1 <path> <hash>" line per
    // member, and the done line comes first in the buffer.
    EXPECT_LINES(run.output, {"d, fdups, done.", "i, fdups, " + hash, "1 " + tree.pathText("a") + " " + hash,
                              "1 " + tree.pathText("b") + " " + hash});
}

TEST(FdupsCommand, MissingSourceFailsTheInputCheck) {
    TreeBuilder tree;
    const std::string missing = tree.pathText("nope");
    // A source that does not exist fails the input check before any action runs, and the run ends
    // with exit code 127.
    const CommandRun run = runQz({"fdups", missing});
    EXPECT_EQ(run.error, "err: chk, path: notFound, " + missing);
    EXPECT_EQ(run.exitCode, 127);
}

TEST(MirrorCommand, TargetsTailAndRelative) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string destination;  // below the tree's root
    };
    // For source docs/src, the default relative mode puts f.txt directly under m, while --tail=2
    // keeps the last two names (m/docs/src/f.txt). A tail longer than the path, or --no-relative,
    // nests the source's whole path under m.
    const Case kCases[] = {
        {"relative", {}, "m/f.txt"},
        {"tail", {"--tail=2"}, "m/docs/src/f.txt"},
        {"tail past the root", {"--tail=99"}, "m/{src}/f.txt"},
        {"absolute", {"--no-relative"}, "m/{src}/f.txt"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.file("docs/src/f.txt", "mirrored");
        const std::string source = tree.pathText("docs/src");
        std::string destination = tree.pathText(c.destination);
        // "{src}" is five characters long; it becomes the source path without its first character,
        // so for a source /x/docs/src the expected file is m/x/docs/src/f.txt.
        if (const std::size_t at = destination.find("{src}"); at != std::string::npos) {
            destination.replace(at, 5, source.substr(1));
        }
        std::vector<std::string> args = {"mirror", source, tree.pathText("m")};
        args.insert(args.end(), c.options.begin(), c.options.end());

        const CommandRun run = runQz(args);
        EXPECT_EQ(run.error, "");
        // The copied file's path is the only result line, and it comes before the done line.
        EXPECT_LINES(run.output, {destination, "d, mirror, done."});
        EXPECT_EQ(qz::testing::readFile(destination), "mirrored");
    }
}

TEST(MirrorCommand, RefusedTargets) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a").file("plain.txt", "a file, not a directory");
    const std::string source = tree.pathText("src");
    struct Case {
        std::string target;
        std::string error;
    };
    // A target equal to the source is refused as invalid, and a target below a regular file fails
    // the writable check, so neither run writes any output.
    const Case kCases[] = {
        {source, "err: invalid target"},
        {tree.pathText("plain.txt/m"), "err: not writable. " + tree.pathText("plain.txt/m")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.target);
        const CommandRun run = runQz({"mirror", source, c.target});
        EXPECT_EQ(run.error, c.error);
        EXPECT_EQ(run.output, "");
    }
    // With one positional argument, the source also serves as the target and hits the same
    // refusal; the source file keeps its content.
    const CommandRun noTarget = runQz({"mirror", source});
    EXPECT_EQ(noTarget.error, "err: invalid target") << "the source is the last positional argument too";
    EXPECT_EQ(tree.read("src/a.txt"), "a");
}

}  // namespace
}  // namespace qz
