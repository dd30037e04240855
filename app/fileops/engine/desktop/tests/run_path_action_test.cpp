/*
 * Runs each path action end to end on a temporary tree under the Linux profile, and checks the
 * console text, the files left behind and the exit codes handed to the completion callback. The
 * fixture points the mirror, archive and unarchive targets and the job log path at their own
 * folders, so a run's writes land inside the tree. A test may change the record before each run,
 * and m_finished collects one code per run, in call order.
 */
#include "engine/desktop/run_path_action.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/loggers/sink_logger.h"
#include "engine/platform/profile.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

class RunPathActionTest : public ::testing::Test {
protected:
    RunPathActionTest() {
        // src/one.txt holds 1 byte and src/two.md 2 bytes; the size filters below rely on these
        // sizes.
        m_tree.dir("m").dir("a").dir("u").dir("j").file("src/one.txt", "1").file("src/two.md", "22");
        m_config.mirror.target = m_tree.pathText("m");
        m_config.archive.target = m_tree.pathText("a");
        m_config.unarchive.target = m_tree.pathText("u");
        m_config.job.logpath = m_tree.pathText("j");
    }

    // Runs and returns the console text; the exit codes handed to the callback go to m_finished.
    std::string run(PathAction action, const std::vector<std::string>& sources) {
        // Cleared so the returned text holds only this run's lines; m_finished is not cleared and
        // grows across the runs of one test.
        m_console.clear();
        runPathAction(
            action, sources, m_config, m_console, [this](int code) { m_finished.push_back(code); },
            processEnvironment());
        return m_console.contents();
    }

    // Declared first, so the Linux profile is in effect while the other members are built and
    // lasts until they are gone.
    ScopedProfile m_linux{PlatformProfile::forLinux()};
    testing::TreeBuilder m_tree;
    ConfigRecord m_config;
    ConsoleBufferLogger m_console;
    std::vector<int> m_finished;
};

TEST_F(RunPathActionTest, IdleWritesNothingEvenWithBrokenTargets) {
    // The undefined variable would fail the directory check, yet idle writes nothing and still
    // hands 0 to the callback.
    m_config.mirror.target = "${NOWHERE}/m";
    EXPECT_EQ(run(PathAction::idle, {m_tree.pathText("src")}), "");
    EXPECT_EQ(m_finished, (std::vector<int>{0}));
}

TEST_F(RunPathActionTest, DirectoryProblemsStopTheRunBeforeAnyWalk) {
    m_config.mirror.target = "${OUT}/mirror";
    // The log path lies under a file, so it cannot be created; both problems share one line joined
    // by ';', and the clean never touches src/one.txt.
    m_config.job.logpath = m_tree.pathText("src/one.txt/logs");
    EXPECT_LINES(run(PathAction::clean, {m_tree.pathText("src")}),
                 {"e, checkdir, mirror.target: undef.var, ${OUT}/mirror;job.logpath: not exist, create failure."});
    EXPECT_TRUE(m_tree.exists("src/one.txt"));
    EXPECT_EQ(m_finished, (std::vector<int>{0}));
}

TEST_F(RunPathActionTest, SourcesWithInputProblemsAreSkippedAndEachRunHasItsOwnExitCode) {
    m_config.pattern = "${NOPE}";
    const std::string missing = m_tree.pathText("missing");
    // A missing source gives exit code 127, and the same error line also carries the pattern's
    // undefined variable.
    EXPECT_LINES(run(PathAction::list, {missing}), {"e, path: notFound, " + missing + ";pattern: undef.var, ${NOPE}."});
    m_config.pattern = "**";
    m_config.define = {{"SRC", m_tree.pathText("src")}};
    // ${SRC} expands from the record's defines, so the error shows the expanded path.
    EXPECT_LINES(run(PathAction::list, {"${SRC}/none"}), {"e, path: notFound, " + m_tree.pathText("src/none") + "."});
    EXPECT_EQ(m_finished, (std::vector<int>{127, 127}));
}

TEST_F(RunPathActionTest, ListWalksEachSourceWithTheRecordFilters) {
    // With bounds 1024 to 1048576 only k.bin passes: small.bin has 1000 bytes and m.bin 1048577.
    // Each source ends with its own done line.
    m_tree.sizedFile("big/k.bin", 1024).sizedFile("big/small.bin", 1000).sizedFile("big/m.bin", 1048577);
    m_config.sizeGe = "1K";
    m_config.sizeLe = "1M";
    m_config.excludes = {"**.md"};
    EXPECT_LINES(run(PathAction::list, {m_tree.pathText("big"), m_tree.pathText("src")}),
                 {m_tree.pathText("big/k.bin"), "d, list, done.", "d, list, done."});
    // Sizes are filtered, so src/one.txt (1 byte) is out; its two.md is excluded.
    m_config.sizeGe.clear();
    m_config.fields = {"ok", "action"};
    // With only the upper bound left, the 1-byte one.txt passes; the action is right-aligned in
    // seven places after a space, as in "1   clean".
    EXPECT_LINES(run(PathAction::search, {m_tree.pathText("src")}),
                 {"1    list " + m_tree.pathText("src/one.txt"), "d, list, done."});
    EXPECT_EQ(m_finished, (std::vector<int>{0, 0}));
}

TEST_F(RunPathActionTest, AFailedRunDoesNotStopTheNextRunsWalks) {
    // Its 127 stays in m_finished, and the next run's walk is unaffected.
    run(PathAction::list, {m_tree.pathText("missing")});
    m_config.fields = {"ok"};
    EXPECT_LINES(run(PathAction::list, {m_tree.pathText("src")}),
                 {"1 " + m_tree.pathText("src/one.txt"), "1 " + m_tree.pathText("src/two.md"), "d, list, done."});
    EXPECT_EQ(m_finished, (std::vector<int>{127, 0}));
}

TEST_F(RunPathActionTest, AMissingSourceDoesNotStopTheOtherSourcesOfTheRun) {
    // The missing source's error comes first and src is still walked; the run hands over a single
    // code, 127, for both sources.
    const std::string out = run(PathAction::list, {m_tree.pathText("missing"), m_tree.pathText("src")});
    EXPECT_LINES(out, {"e, path: notFound, " + m_tree.pathText("missing") + ".", m_tree.pathText("src/one.txt"),
                       m_tree.pathText("src/two.md"), "d, list, done."});
    EXPECT_EQ(m_finished, (std::vector<int>{127}));
}

TEST_F(RunPathActionTest, RemovalActions) {
    m_tree.file("w/a.txt", "secret").dir("r/empty/inner").file("r/kept/f.txt");
    m_config.fields = {"ok", "action"};
    // wipe removes the file and its ok column reads 0, clean's reads 1; rmdir then removes r/empty
    // with its inner folder but keeps r/kept, which holds a file.
    EXPECT_LINES(run(PathAction::wipe, {m_tree.pathText("w")}),
                 {"0    wipe " + m_tree.pathText("w/a.txt"), "d, wipe, done."});
    EXPECT_FALSE(m_tree.exists("w/a.txt"));
    EXPECT_LINES(run(PathAction::clean, {m_tree.pathText("src")}),
                 {"1   clean " + m_tree.pathText("src/one.txt"), "1   clean " + m_tree.pathText("src/two.md"),
                  "d, clean, done."});
    EXPECT_FALSE(m_tree.exists("src/one.txt"));
    run(PathAction::rmdir, {m_tree.pathText("r")});
    EXPECT_FALSE(m_tree.exists("r/empty"));
    EXPECT_TRUE(m_tree.exists("r/kept/f.txt"));
    EXPECT_EQ(m_finished, (std::vector<int>{0, 0, 0}));
}

TEST_F(RunPathActionTest, ArchiveNamesItsFileAfterTheSourceTailAndUnarchiveCreatesItsTarget) {
    m_config.archive.type = "tar";
    // The archive file is named after the source's last component plus the type's extension,
    // a/src.tar; unarchive with tail 1 then extracts under u/src.tar.
    run(PathAction::archive, {m_tree.pathText("src")});
    ASSERT_TRUE(m_tree.exists("a/src.tar")) << m_console.contents();
    m_config.unarchive.tail = 1;
    const std::string out = run(PathAction::unarchive, {m_tree.pathText("a/src.tar")});
    EXPECT_EQ(m_tree.read("u/src.tar/one.txt"), "1") << out;
    EXPECT_EQ(m_finished, (std::vector<int>{0, 0}));
}

TEST_F(RunPathActionTest, SearchUsesTheSearchSection) {
    m_tree.file("t/a.txt", "Alpha\nbeta\n");
    m_config.search.regexp = "ALPHA";
    // With rei set, the test expects the upper-case pattern to match Alpha and the file to be
    // rewritten in place.
    m_config.search.rei = true;
    m_config.search.replace = "gamma";
    const std::string out = run(PathAction::search, {m_tree.pathText("t")});
    EXPECT_EQ(m_tree.read("t/a.txt"), "gamma\nbeta\n") << out;
    EXPECT_EQ(m_finished, (std::vector<int>{0}));
}

TEST_F(RunPathActionTest, CompressAndDecompressUseTheArchiveAndUnarchiveSections) {
    m_config.archive.type = "zip";
    run(PathAction::compress, {m_tree.pathText("src")});
    ASSERT_TRUE(m_tree.exists("a/src.zip")) << m_console.contents();
    // Tail 0 extracts straight into the unarchive target, so two.md lands at u/two.md.
    m_config.unarchive.tail = 0;
    const std::string out = run(PathAction::decompress, {m_tree.pathText("a/src.zip")});
    EXPECT_EQ(m_tree.read("u/two.md"), "22") << out;
    EXPECT_EQ(m_finished, (std::vector<int>{0, 0}));
}

TEST_F(RunPathActionTest, MirrorCopiesIntoTheTargetWithTheSourceTail) {
    m_config.mirror.tail = 1;
    const std::string out = run(PathAction::mirror, {m_tree.pathText("src")});
    EXPECT_EQ(m_tree.read("m/src/one.txt"), "1") << out;
    EXPECT_EQ(m_finished, (std::vector<int>{0}));
}

TEST_F(RunPathActionTest, AHomePrefixReadsTheRunsHomeNotTheProcesss) {
    struct Case {
        const char* name;
        VariableMap environment;
        DefineMap define;
    };
    // The tree's root, parent of src, so ~/src names the tree's src folder.
    const std::string home = m_tree.path("src").parent_path().string();
    // The first case uses the environment's HOME, the second a define that overrides a wrong one,
    // and the third an empty define that leaves the environment's in place.
    const Case kCases[] = {
        {"the application's HOME", {{"HOME", home}}, {}},
        {"the record's own define HOME", {{"HOME", "/nowhere"}}, {{"HOME", home}}},
        // An empty HOME in the record does not replace the application's: the directories the
        // run checks and the places it reads and writes are under the same home.
        {"an empty define HOME", {{"HOME", home}}, {{"HOME", ""}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_config.define = c.define;
        m_config.mirror.target = "~/mirrored";
        m_config.mirror.tail = 1;
        m_console.clear();
        // No callback is passed; the list run's directory check still creates the mirror target
        // under the home.
        runPathAction(PathAction::list, {"~/src"}, m_config, m_console, {}, c.environment);
        EXPECT_LINES(m_console.contents(),
                     {m_tree.pathText("src/one.txt"), m_tree.pathText("src/two.md"), "d, list, done."});
        EXPECT_TRUE(m_tree.exists("mirrored")) << "the record's directories are made under the run's home";
        m_console.clear();
        runPathAction(PathAction::mirror, {"~/src"}, m_config, m_console, {}, c.environment);
        EXPECT_EQ(m_tree.read("mirrored/src/one.txt"), "1") << m_console.contents();
        // Removed, so the next case's existence check cannot pass on this case's folder.
        std::filesystem::remove_all(m_tree.path("mirrored"));
    }
}

TEST_F(RunPathActionTest, FdupsFindsTheCopies) {
    m_tree.file("d/x.txt", "same").file("d/y.txt", "same").file("d/z.txt", "other");
    // x and y hold the same bytes and z differs, so y's path must appear and z's must not.
    const std::string out = run(PathAction::fdups, {m_tree.pathText("d")});
    EXPECT_NE(out.find(m_tree.pathText("d/y.txt")), std::string::npos) << out;
    EXPECT_EQ(out.find(m_tree.pathText("d/z.txt")), std::string::npos) << out;
}

TEST_F(RunPathActionTest, AnArchiveFileThatCannotBeCreatedEndsTheRun) {
    // With tail 0 and type tar, the archive file is a/x.tar.
    m_config.archive.target = m_tree.pathText("a/x");
    m_config.archive.tail = 0;
    m_config.archive.type = "tar";
    m_tree.dir("a/x.tar");  // the archive file's name is taken by a directory
    try {
        // The filesystem error escapes runPathAction and no console line is written; the callback
        // still received a single 0.
        run(PathAction::archive, {m_tree.pathText("src"), m_tree.pathText("m")});
        ADD_FAILURE() << "no error";
    } catch (const std::filesystem::filesystem_error& error) {
        EXPECT_NE(std::string(error.what()).find("Cannot create file"), std::string::npos) << error.what();
    }
    EXPECT_EQ(m_console.contents(), "");
    EXPECT_EQ(m_finished, (std::vector<int>{0}));
}

}  // namespace
}  // namespace qz
