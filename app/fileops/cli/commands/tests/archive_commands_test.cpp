// qz archive and qz unarchive through the runner: the archive file and type, the options' lines,
// and the failures of the target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <archive.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands/archive_command.h"
#include "cli/commands/unarchive_command.h"
#include "engine/archive/archive_reader.h"
#include "engine/platform/profile.h"
#include "cli/commands/tests/command_run.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::TreeBuilder;

using testing::CommandRun;

// Each call builds a new runner with only the two archive commands, so output and exit status
// never carry over between calls in one test.
CommandRun runQz(const std::vector<std::string>& args, bool verbose = false) {
    return testing::BufferedRunner(testing::commandsOf<ArchiveCommand, UnarchiveCommand>(), verbose).run(args);
}

// The compression and format libarchive finds in a file, as "<filter> <format>".
std::string archiveKind(const std::filesystem::path& file) {
    // The format is only known once libarchive has read the first entry's header. This is why
    // describe() is called after next(), and why a file that cannot be opened or has no entry
    // gives "unreadable".
    ArchiveReader reader(ArchiveFormats::tarAndZip);
    if (!reader.open(file.string()) || reader.next() != ArchiveReader::Next::entry) return "unreadable";
    return reader.describe();
}

// src holds files at two depths. plain.txt is a regular file, used where a directory would be
// needed.
class ArchiveCommandTest : public ::testing::Test {
protected:
    ArchiveCommandTest() { m_tree.file("src/a.txt", "a").file("src/sub/b.txt", "b").file("plain.txt", "x"); }

    ScopedProfile m_linux{PlatformProfile::forLinux()};
    TreeBuilder m_tree;
};

// A target without an extension gets the one for --type. The last case shows that a target already
// ending in ".tgz" is written as gzip even though --type=txz was asked for.
TEST_F(ArchiveCommandTest, writesTheTypeAskedFor) {
    struct Case {
        std::string target;
        std::string type;
        std::string file;
        std::string kind;
    };
    const Case cases[] = {
        {"out/pack", "tgz", "out/pack.tgz", "gzip POSIX ustar format"},
        {"out/pack", "tar", "out/pack.tar", "none POSIX ustar format"},
        {"out/pack.zip", "zip", "out/pack.zip", "none ZIP 2.0 (deflation)"},
        {"out/pack", "tbz", "out/pack.tbz", "bzip2 POSIX ustar format"},
        {"out/pack", "txz", "out/pack.txz", "xz POSIX ustar format"},
        {"out/named.tgz", "txz", "out/named.tgz", "gzip POSIX ustar format"},  // the target's own type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " " + c.type);
        const CommandRun run = runQz(
            {"archive", m_tree.pathText("src"), m_tree.pathText(c.target), "--type=" + c.type, "--fields=ok,action"});
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.exitCode, 0);
        // With --fields=ok,action, each archived file gives a line "1 archive <path>", followed by
        // one closing "d, archive, done." line.
        EXPECT_LINES(run.output, {"1 archive " + m_tree.pathText("src/a.txt"),
                                  "1 archive " + m_tree.pathText("src/sub/b.txt"), "d, archive, done."});
        EXPECT_EQ(archiveKind(m_tree.path(c.file)), c.kind);
    }
}

// With source src/sub and tail 2, the last two parts "src/sub" go below "out", which gives
// out/src/sub.zip. The verbose line adds the type after the target.
TEST_F(ArchiveCommandTest, verboseTailAndTheCurrentDirectory) {
    const CommandRun run = runQz({"archive", m_tree.pathText("src/sub"), m_tree.pathText("out"), "--tail=2",
                                  "--type=zip", "--fields=ok", "--no-relative"},
                                 true);
    EXPECT_EQ(run.error, "");
    const std::string file = m_tree.pathText("out/src/sub.zip");
    EXPECT_NE(run.output.find("i, relative:false, tail:2, target:" + file + ", type:zip\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(archiveKind(file), "none ZIP 2.0 (deflation)");

    // "." as the last argument names the archive after the current directory.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_tree.path("src"));
    const CommandRun here = runQz({"archive", ".", "--fields=ok"});
    std::filesystem::current_path(before);
    EXPECT_EQ(here.error, "");
    // When "." is the only path given, the archive is named after the current directory and
    // written inside it, giving src/src.tgz.
    EXPECT_EQ(archiveKind(m_tree.path("src/src.tgz")), "gzip POSIX ustar format");
}

// plain.txt is a file, so creating a directory at that path fails. This is reported as an "e,"
// output line with exit code 1, not as a ToolError.
TEST_F(ArchiveCommandTest, archiveFileThatCannotBeCreated) {
    const CommandRun run = runQz({"archive", m_tree.pathText("src"), m_tree.pathText("plain.txt/x.tgz")});
    EXPECT_LINES(run.output,
                 {"e, archive, create, create directory " + m_tree.pathText("plain.txt") + ": Not a directory"});
    EXPECT_EQ(run.exitCode, 1);
}

// The archive is built first into in/pack.tgz. Unarchiving "in" with tail 1 then writes below
// out/in, keeping the entries' own paths such as sub/b.txt.
TEST_F(ArchiveCommandTest, unarchiveIntoATarget) {
    runQz({"archive", m_tree.pathText("src"), m_tree.pathText("in/pack.tgz")});
    const CommandRun run =
        runQz({"unarchive", m_tree.pathText("in"), m_tree.pathText("out"), "--tail=1", "--fields=ok,action"}, true);
    EXPECT_EQ(run.error, "");
    EXPECT_NE(run.output.find("i, relative:true, tail:1, target:" + m_tree.pathText("out/in") + "\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("1 unArchive " + m_tree.pathText("out/in/sub/b.txt") + "\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(m_tree.read("out/in/sub/b.txt"), "b");
}

// A target below a file fails the writability check with a ToolError. Leaving the target out
// entirely fails earlier with "err: invalid target".
TEST_F(ArchiveCommandTest, unarchiveTargetMustBeWritable) {
    runQz({"archive", m_tree.pathText("src"), m_tree.pathText("in/pack.tgz")});
    const CommandRun run = runQz({"unarchive", m_tree.pathText("in"), m_tree.pathText("plain.txt/out")});
    EXPECT_EQ(run.error, "err: not writable. " + m_tree.pathText("plain.txt/out"));
    const CommandRun missing = runQz({"unarchive", m_tree.pathText("in")});
    EXPECT_EQ(missing.error, "err: invalid target");
}

}  // namespace
}  // namespace qz
