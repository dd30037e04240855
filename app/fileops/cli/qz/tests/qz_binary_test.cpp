// The qz program end to end: its exit codes and what it writes on standard output and error.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/config/config_record.h"
#include "engine/version/app_version.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

// environ is passed to posix_spawn so the child starts with the test's environment.
extern char** environ;

namespace qz {
namespace {

#ifdef QZ_BINARY

// code stays -1 when the spawn fails or the child does not exit normally.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs qz with `args` in the directory `cwd` (the test's own when empty), its standard output and
// error going to files in `tree`.
Outcome runQz(const testing::TreeBuilder& tree, const std::vector<std::string>& args, const std::string& cwd = {}) {
    const std::string outFile = tree.pathText(".qz-out");
    const std::string errFile = tree.pathText(".qz-err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and error of the child go to two files in the tree, truncated on each run so
    // one run's text never mixes into the next.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The working directory changes only in the child, between fork and exec, so the test's own
    // directory stays the same.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // argv[0] is the binary path itself, followed by the test's arguments.
    std::vector<std::string> words = {QZ_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // data() gives the writable char pointers that argv needs; words outlives the spawn, so the
    // pointers stay valid.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, QZ_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that ends by a signal reports -1, not a status.
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = testing::readFile(outFile);
    outcome.err = testing::readFile(errFile);
    return outcome;
}

TEST(QzBinary, ExitCodesAndMessages) {
    testing::TreeBuilder tree;
    tree.file("src/a.txt", "a").file("src/b.md", "b");
    const std::string src = tree.pathText("src");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> out;
        std::string errStart;  // the start of standard error
    };
    // Exit code 0 is a success and 127 a missing source; usage and parse errors, a bad define and
    // a bad configuration each give 1. Only the start of standard error is given, because a usage
    // error continues with the full usage text.
    const Case kCases[] = {
        {{"list", src, "--fields=ok"}, 0, {"1 " + src + "/a.txt", "1 " + src + "/b.md"}, ""},
        {{"list", src, "--pattern=**.md"}, 0, {src + "/b.md"}, ""},
        {{"list", src + "/missing"}, 127, {}, "err: chk, path: notFound, " + src + "/missing\n"},
        {{"list"}, 1, {}, "e, list.run, err: required source\nerr: required source\n"},
        {{"list", src, "--nope"}, 1, {}, "Could not find an option named \"nope\".\n\nlisting all entities"},
        {{"lst", src}, 1, {}, "Could not find a command named \"lst\".\n\nZorvatek"},
        {{"list", src, "--time_type=born"}, 1, {}, "\"born\" is not an allowed value for option \"time_type\"."},
        {{"list", src, "--define=Upper=1"},
         1,
         {},
         "e, list.run, Define 'Upper=1' does not match expected pattern '([a-z_.]+)=(.+)'.\n"},
        {{"list", src, "--config=" + tree.pathText("none.yaml")},
         1,
         {},
         "e, list.run, err: config file " + tree.pathText("none.yaml") + " cannot be read"},
        {{"list", src, "--config_txt=[1, 2]"}, 1, {}, "e, list.run, err: config_txt is not a YAML mapping\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args.back());
        const Outcome outcome = runQz(tree, c.args);
        EXPECT_EQ(outcome.code, c.code);
        // The output lines are checked only for successful runs.
        if (c.code == 0) {
            EXPECT_LINES(outcome.out, c.out);
        }
        // A prefix comparison: an empty errStart always matches, so standard error is not checked
        // in the success cases.
        EXPECT_EQ(outcome.err.substr(0, c.errStart.size()), c.errStart) << outcome.err;
    }
}

TEST(QzBinary, HelpSucceeds) {
    testing::TreeBuilder tree;
    // No arguments, "help" and "-h" all print the usage header to standard output and exit with 0.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"help"}, std::vector<std::string>{"-h"}}) {
        const Outcome outcome = runQz(tree, args);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.out.rfind("Zorvatek: cross-platform glob & streams. \n\nUsage: qz <command>", 0), 0u);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(QzBinary, VersionPrintsTheVersion) {
    testing::TreeBuilder tree;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"--version", "list", "."}}) {
        const Outcome outcome = runQz(tree, args);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.out, std::string(kAppVersion) + "\n");
        EXPECT_EQ(outcome.err, "");
    }
}

// --config_gen writes the defaults' YAML into the working directory, named after --config when
// given, and never over a file that is there.
TEST(QzBinary, ConfigGenWritesTheDefaultsWithoutReplacingAFile) {
    testing::TreeBuilder tree;
    tree.dir("work");
    const std::string work = tree.pathText("work");
    const std::string defaults = ConfigRecord{}.toYaml();

    // The first run writes qz.yaml into the working directory, and the written file must start
    // with the defaults' YAML and read back as them.
    const Outcome first = runQz(tree, {"--config_gen"}, work);
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "i, config_gen, " + work + "/qz.yaml\n");
    const std::string written = testing::readFile(work + "/qz.yaml");
    EXPECT_EQ(written.substr(0, defaults.size()), defaults);
    EXPECT_TRUE(written.ends_with("\n"));
    EXPECT_EQ(ConfigRecord::fromYaml(written).toYaml(), defaults) << "the file reads back as the defaults";

    tree.file("work/qz.yaml", "mine: 1\n");
    // Over an existing qz.yaml, the run fails with exit 1 and leaves the file's content unchanged.
    const Outcome again = runQz(tree, {"--config_gen"}, work);
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, "err: exists. " + work + "/qz.yaml\n");
    EXPECT_EQ(testing::readFile(work + "/qz.yaml"), "mine: 1\n");

    // Only the file name of --config is used: my.yaml is written into the working directory, not
    // into the elsewhere directory.
    const Outcome named = runQz(tree, {"--config=" + tree.pathText("elsewhere/my.yaml"), "--config_gen"}, work);
    EXPECT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(testing::readFile(work + "/my.yaml"), written);
}

// qz loads libarchive only when an archive is first read or written: a round trip through the
// program itself shows the library is found and called.
TEST(QzBinary, ArchivesAndUnarchivesThroughTheLibraryLoadedOnFirstUse) {
    testing::TreeBuilder tree;
    tree.file("src/a.txt", "a").file("src/sub/b.md", "b");
    // Archiving with target out produces out.tgz, which the unarchive step reads back.
    const Outcome packed = runQz(tree, {"archive", tree.pathText("src"), "--target=" + tree.pathText("out")});
    ASSERT_EQ(packed.code, 0) << packed.err;
    const Outcome unpacked =
        runQz(tree, {"unarchive", tree.pathText("out.tgz"), "--target=" + tree.pathText("unpacked")});
    // With relative on by default, the source's files land directly under unpacked, and the
    // subdirectory stays nested.
    ASSERT_EQ(unpacked.code, 0) << unpacked.err;
    EXPECT_EQ(testing::readFile(tree.pathText("unpacked/a.txt")), "a");
    EXPECT_EQ(testing::readFile(tree.pathText("unpacked/sub/b.md")), "b");
}

#endif

}  // namespace
}  // namespace qz
