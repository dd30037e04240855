// The list action and the action skeleton around it: lines, channels, types, errors, done line.
#include "engine/actions/list_action.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/loggers/sink_logger.h"
#include "engine/results/tool_error.h"
#include "testing/line_diff.h"
#include "testing/no_file_capabilities.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// Keeps the status, the logger and the walker together; the status is set before the walker is
// made, so a preset exit code is already in place when the walker is built.
struct ListRun {
    ExitStatus status;
    ConsoleBufferLogger logger;
    std::unique_ptr<FileWalker> walker;

    ListRun(WalkerOptions options, std::vector<std::string> fields, int exitCode = 0) {
        status.set(exitCode);
        walker = std::make_unique<FileWalker>(std::move(options), status);
        walker->setLogger(logger);
        walker->setFields(std::move(fields));
    }
};

// Options that walk the whole tree from its root, with no filter set.
WalkerOptions at(const testing::TreeBuilder& tree) {
    WalkerOptions options;
    options.source = tree.root().string();
    return options;
}

TEST(ListActionTest, MatchedListPrintsBarePathsWithEmptyFields) {
    testing::TreeBuilder tree;
    tree.file("a.txt").file("b.log").file("d/c.txt");
    WalkerOptions options = at(tree);
    // The pattern matches .log files at any depth, so both b.log and d/c.log are excluded in the
    // tests below.
    options.excludes = {"**.log"};
    ListRun run(options, {});
    listEntries(*run.walker);
    const std::string r = tree.root().string();
    // With no fields, a matched entry's line is its bare path; the done line comes last.
    EXPECT_LINES(run.logger.contents(), {r + "/a.txt", r + "/d/c.txt", "d, list, done."});
}

TEST(ListActionTest, NotMatchedListAddsTheReason) {
    testing::TreeBuilder tree;
    tree.file("a.txt").file("b.log").file("d/c.log");
    WalkerOptions options = at(tree);
    options.excludes = {"**.log"};
    ListRun run(options, {});
    // Passing false lists the entries that were not matched, each followed by the rule and the
    // pattern that excluded it.
    listEntries(*run.walker, false);
    const std::string r = tree.root().string();
    EXPECT_LINES(run.logger.contents(),
                 {r + "/b.log _isInExcludes_, **.log", r + "/d/c.log _isInExcludes_, **.log", "d, list, done."});
}

TEST(ListActionTest, TypeChoosesTheEntriesAndFieldsShapeTheLine) {
    testing::TreeBuilder tree;
    tree.file("a.txt").file("d/e/c.txt").symlink("gone", "nowhere");
    const std::string r = tree.root().string();
    {
        ListRun run(at(tree), {"ok", "action", "type"});
        // Only directories are listed, and the fields ok, action and type appear before the path
        // in the order given.
        listEntries(*run.walker, true, EntryType::directory);
        EXPECT_LINES(run.logger.contents(), {"1    list d " + r + "/d", "1    list d " + r + "/d/e", "d, list, done."});
    }
    {
        // A link to nothing reads as not found: listed with ok 0 only when that type is asked for.
        ListRun run(at(tree), {"ok"});
        // The dangling link gone is listed only because notFound is asked for; a.txt and the
        // directories are left out.
        listEntries(*run.walker, true, EntryType::notFound);
        EXPECT_LINES(run.logger.contents(), {"0 " + r + "/gone", "d, list, done."});
    }
}

// A missing source and an empty pattern both fail the input check.
TEST(ListActionTest, FailedInputCheckRaisesTheValidatorError) {
    WalkerOptions options;
    options.source = "/no/such/place";
    options.pattern = "";
    ListRun run(options, {});
    try {
        listEntries(*run.walker);
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.name(), "list");
        EXPECT_EQ(error.message(), "validator");
        // Both failures come back in one error value, joined by a semicolon.
        EXPECT_EQ(error.value(), "path: notFound, /no/such/place;pattern: isEmpty");
    }
    // The failed check sets status 127 and nothing at all reaches the logger.
    EXPECT_EQ(run.status.code(), 127);
    EXPECT_EQ(run.logger.contents(), "");
}

TEST(ListActionTest, ExitCodeStopLeavesOnlyTheDoneLine) {
    testing::TreeBuilder tree;
    tree.file("a.txt");
    // The walk starts with exit code 1 already set: nothing is listed and nothing goes to stdout.
    ListRun run(at(tree), {}, 1);
    ::testing::internal::CaptureStdout();
    listEntries(*run.walker);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_LINES(run.logger.contents(), {"----exitCode:1---", "d, list, done."});
}

TEST(ListActionTest, ListingErrorLinesAndCloseOnError) {
    testing::TreeBuilder tree;
    // Mode 0 on b makes listing that directory fail.
    tree.file("a/x").file("b/secret").file("c/y").mode("b", 0);
    const std::string r = tree.root().string();
    const std::string error = "e, list, error. cannot list " + r + "/b: Permission denied";
    for (const bool errexit : {false, true}) {
        SCOPED_TRACE(errexit);
        WalkerOptions options = at(tree);
        options.errexit = errexit;
        ListRun run(options, {});
        {
            testing::ScopedNoFileCapabilities noCapabilities;
            // The listing runs while noCapabilities is alive; its scope closes before the log is
            // checked.
            listEntries(*run.walker);
        }
        // With errexit, the error ends the listing: c/y is never listed, status becomes 1 and no
        // done line follows.
        if (errexit) {
            EXPECT_LINES(run.logger.contents(), {r + "/a/x", "d, list, cancelOnError:true", error});
            EXPECT_EQ(run.status.code(), 1);
        } else {
            // Without errexit, the error is logged and the walk goes on to c/y and the done line,
            // with status 0.
            EXPECT_LINES(run.logger.contents(),
                         {r + "/a/x", "d, list, cancelOnError:false", error, r + "/c/y", "d, list, done."});
            EXPECT_EQ(run.status.code(), 0);
        }
    }
    // Gives b its permissions back so that the tree can be removed afterwards, since a directory
    // with mode 0 cannot be listed for deletion.
    tree.mode("b", 0755);
}

}  // namespace
}  // namespace qz
