/*
 * Runs script blocks through runScriptBlock and checks what the logger captured. The fixture runs
 * a list of lines as block "b", inside a temporary tree unless a test names another working
 * directory. Tests then look for the "cmd:" line as written, the "run:" line after expansion, the
 * exit-code lines and the program output. The logger, variables, own names and exit status are
 * fixture members and persist across run calls within a test. That is why looping tests clear the
 * logger, and reset the status where they check it, before each case.
 */
#include "cli/blocks/script_block.h"

#include <gtest/gtest.h>

#include "engine/loggers/sink_logger.h"
#include "engine/platform/environment.h"
#include "engine/platform/home_path.h"
#include "testing/in_directory.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

class ScriptBlockTest : public ::testing::Test {
protected:
    std::string run(const std::vector<std::string>& lines, ScriptBlockOptions options, bool errexit = true) {
        // An empty working directory means the tree root, so tests that do not care about the
        // directory still stay inside the temporary tree.
        if (options.workingDirectory.empty()) options.workingDirectory = m_tree.root().string();
        // errexit travels in the context while exitOnNonZero travels in the options, so the two
        // stop rules are set independently.
        const ScriptRunContext context{m_logger, m_variables, m_ownNames, errexit, m_status};
        runScriptBlock("b", lines, context, options);
        // Returns the whole log so far, not only this call's lines, because the logger is never
        // cleared here.
        return m_logger.contents();
    }

    testing::TreeBuilder m_tree;
    ConsoleBufferLogger m_logger;
    // The block sees the full process environment plus GREETING, which m_ownNames marks as a
    // define.
    VariableMap m_variables = [] {
        VariableMap variables = processEnvironment();
        variables["GREETING"] = "hello";
        return variables;
    }();
    // Names listed here expand as written; every other value stays one word of its line.
    std::set<std::string, std::less<>> m_ownNames{"GREETING"};
    ExitStatus m_status;
};

TEST_F(ScriptBlockTest, ProgramsRunWithTheBlockVariablesAndDirectory) {
    m_tree.dir("sub").file("sub/f.txt");
    const std::string root = m_tree.root().string();
    // Without the shell, cd and export log no exit code, yet ls then prints f.txt, so cd changed
    // the block's directory for the following lines.
    const std::string out = run({"echo $GREETING", "cd sub", "ls", "export X=1"}, {.viaShell = false});
    EXPECT_LINES(
        out, {"i, block:b, cmd:echo $GREETING", "i, block:b, run:echo hello ...", "i, exitcode:0", "hello",
              "i, block:b, cmd:cd sub", "i, block:b, run:cd sub ...", "i, block:b, cmd:ls", "i, block:b, run:ls  ...",
              "i, exitcode:0", "f.txt", "i, block:b, cmd:export X=1", "i, block:b, run:export X=1 ..."});
    EXPECT_EQ(m_status.code(), 0);
}

TEST_F(ScriptBlockTest, ShellLinesSeeTheEnvironment) {
    // Under the shell $0 prints /bin/sh, and the run: line already shows GREETING replaced by
    // hello.
    const std::string out = run({"printf %s:%s $0 \"$GREETING\""}, {.viaShell = true});
    EXPECT_LINES(out, {"i, block:b, cmd:printf %s:%s $0 \"$GREETING\"", "i, block:b, run:printf %s:%s $0 \"hello\" ...",
                       "i, exitcode:0", "/bin/sh:hello"});
}

TEST_F(ScriptBlockTest, FileSystemValuesStayOneWordWhileDefinesExpandAsWritten) {
    // A semicolon or a space in a directory name would split it, or run part of it as a command,
    // if the path were pasted unquoted into a line.
    m_tree.file("a;touch X;b/f.txt").file("two words/g.txt");
    m_variables["PLACE"] = m_tree.pathText("two words");  // from the environment, as HOME is
    m_variables["LIST"] = "f.txt; echo as written";       // a define: the user's own script
    // Adding LIST to the own names makes it expand as written, so under the shell its semicolon
    // starts a second command.
    m_ownNames.insert("LIST");
    const testing::InDirectory inside(m_tree.path("a;touch X;b"));
    struct Case {
        const char* line;
        bool viaShell;
        const char* output;
    };
    // LIST is tried only through the shell, where the "as written" output shows that the second
    // command ran.
    constexpr Case kCases[] = {
        {"ls ${CURDIR}", true, "f.txt"}, {"ls ${CURDIR}", false, "f.txt"},        {"ls $PLACE", true, "g.txt"},
        {"ls $PLACE", false, "g.txt"},   {"ls $LIST", true, "f.txt\nas written"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        const std::string out =
            run({c.line}, {.workingDirectory = m_tree.pathText("a;touch X;b"), .viaShell = c.viaShell});
        EXPECT_NE(out.find(c.output), std::string::npos) << out;
        m_logger.clear();
    }
    // A split "touch X" would create X in the root or in the working directory; both are checked.
    EXPECT_FALSE(m_tree.exists("X")) << "a directory name ran as a command";
    EXPECT_FALSE(m_tree.exists("a;touch X;b/X"));
}

TEST_F(ScriptBlockTest, NonZeroExitCodesWriteStandardError) {
    struct Case {
        bool exitOnNonZero;
        bool after;
        int exitCode;
    };
    // Without exitOnNonZero the block reaches "after" and the status stays 0. With it the block
    // stops and the status becomes 1, not the program's 3.
    const Case kCases[] = {{false, true, 0}, {true, false, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.exitOnNonZero);
        m_logger.clear();
        m_status.reset();
        const std::string out = run({"sh -c \"echo oops >&2; exit 3\"", "echo after"},
                                    {.exitOnNonZero = c.exitOnNonZero, .viaShell = true});
        // In both cases the code 3 is logged as an error line, followed directly by the program's
        // standard error.
        EXPECT_NE(out.find("e, exitcode:3\noops\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("\nafter\n") != std::string::npos, c.after) << out;
        EXPECT_EQ(m_status.code(), c.exitCode);
    }
}

TEST_F(ScriptBlockTest, AProgramThatCannotStartEndsTheBlockUnderErrexit) {
    struct Case {
        bool errexit;
        bool after;
    };
    // Under errexit a program that cannot start ends the block with status 1; without it the block
    // goes on and the status stays 0.
    const Case kCases[] = {{true, false}, {false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit);
        m_logger.clear();
        m_status.reset();
        const std::string out = run({"no-such-program-qz --x", "echo after"}, {.viaShell = false}, c.errexit);
        EXPECT_NE(out.find("cannot start no-such-program-qz: No such file or directory\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("\nafter\n") != std::string::npos, c.after) << out;
        EXPECT_EQ(m_status.code(), c.errexit ? 1 : 0);
    }
}

TEST_F(ScriptBlockTest, BlankOrEmptyLinesAreReportedAndTheBlockGoesOn) {
    m_variables["EMPTY"] = "";
    // $EMPTY expands to nothing, so it is reported like the blank line. With errexit off, "after"
    // still runs.
    const std::string out = run({"   ", "$EMPTY", "echo after"}, {.viaShell = false}, false);
    EXPECT_NE(out.find("empty command line: '   '\n"), std::string::npos) << out;
    EXPECT_NE(out.find("empty command line: '$EMPTY'\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nafter\n"), std::string::npos) << out;
}

TEST_F(ScriptBlockTest, CdAloneMovesHomeAndArgumentsExpandTheTilde) {
    const std::string home = homeDirectory();
    ASSERT_FALSE(home.empty());
    // cd with no argument goes home, so pwd prints the home directory, and ~/x in an argument
    // becomes that same home followed by /x.
    const std::string out = run({"cd", "pwd", "echo ~/x"}, {.viaShell = false});
    EXPECT_NE(out.find("i, exitcode:0\n" + home + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n" + home + "/x\n"), std::string::npos) << out;
    m_logger.clear();
    // With expandPath false the tilde reaches echo as typed.
    const std::string kept = run({"echo ~/x"}, {.expandPath = false, .viaShell = false});
    EXPECT_NE(kept.find("\n~/x\n"), std::string::npos) << kept;
}

TEST_F(ScriptBlockTest, AMissingWorkingDirectoryCannotStartTheProgram) {
    // The directory "gone" is never created, so the start fails with this message and the status
    // becomes 1.
    const std::string out = run({"echo x"}, {.workingDirectory = m_tree.pathText("gone"), .viaShell = false});
    EXPECT_NE(out.find("cannot start echo: the working directory " + m_tree.pathText("gone") + " does not exist\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(m_status.code(), 1);
}

}  // namespace
}  // namespace qz
