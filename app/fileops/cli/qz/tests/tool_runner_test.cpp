// The assembled runner: the command table, the usage texts, the list command end to end, and the
// failures of bad input.
#include "cli/commands/build_tool_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli/args/usage_error.h"
#include "engine/loggers/sink_logger.h"
#include "engine/results/tool_error.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// A runner over the real command table writing into a buffer, with its own exit status.
struct RunResult {
    // Members are destroyed in reverse order, so runner goes before the logger and the status it
    // was handed.
    ExitStatus status;
    ConsoleBufferLogger logger;
    std::unique_ptr<ToolRunner> runner;

    // The whole command runs inside the constructor and nothing is caught, so a failing run throws
    // out of it. Only runs expected to succeed use RunResult. The args go to buildToolRunner as
    // well as to run, because the builder already reads flags such as -v from them.
    explicit RunResult(const std::vector<std::string>& args, VariableMap environment = {}) {
        runner = buildToolRunner(args, status);
        runner->setLogger(logger);
        runner->setEnvironment(std::move(environment));
        runner->run(args);
    }
};

// The first paragraph of the error a run fails with, or "no error".
std::string failureOf(const std::vector<std::string>& args, ExitStatus* status = nullptr) {
    ExitStatus own;
    ConsoleBufferLogger logger;
    // When no status is passed, the local one absorbs the exit code.
    std::unique_ptr<ToolRunner> runner = buildToolRunner(args, status ? *status : own);
    runner->setLogger(logger);
    runner->setEnvironment({});
    try {
        runner->run(args);
    } catch (const ToolError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return firstParagraph(e.what());
    }
    // A run that unexpectedly succeeds yields this text, so the case fails with a readable
    // comparison instead of a crash.
    return "no error";
}

// The table order here is also the order of the "Available commands" listing in the top usage.
TEST(ToolRunner, RegistersEveryCommandInOrder) {
    ExitStatus status;
    const std::unique_ptr<ToolRunner> runner = buildToolRunner({}, status);
    EXPECT_EQ(runner->parser().commandNames(),
              (std::vector<std::string>{"help", "list", "search", "mirror", "clean", "wipe", "rmdir", "fdups",
                                        "archive", "unarchive", "execute", "shell"}));
    // A runner built from no args is not verbose.
    EXPECT_FALSE(runner->verbose());
    // -v is found anywhere among the args, even after the command and the source.
    EXPECT_TRUE(buildToolRunner({"list", ".", "-v"}, status)->verbose());
    EXPECT_TRUE(buildToolRunner({"--verbose"}, status)->verbose());
    // "-vh" is not read as a cluster holding -v; only the exact words -v and --verbose count.
    EXPECT_FALSE(buildToolRunner({"-vh"}, status)->verbose());  // exact words only
}

TEST(ToolRunner, TopUsageLayout) {
    RunResult help({"help"});
    EXPECT_LINES(
        help.logger.contents(),
        {"Zorvatek: cross-platform glob & streams. ",
         "",
         "Usage: qz <command> <source> [arguments]",
         "",
         "Global options:",
         "-v, --verbose                 Show additional command output.",
         "    --version                 Print the tool version.",
         "    --source=<path>           Specify the source (file|directory)",
         "    --config=<file>           Loads a config file for variable referencing",
         "    --config_txt=<yaml>       Loads a yaml text for variable referencing",
         "    --config_gen              Generate a custom config on curdir.",
         "    --[no-]errexit            exit on error.",
         "                              (defaults to on)",
         "    --define                  Define or override a variable from command line",
         "    --pattern                 Glob pattern",
         "                              (defaults to \"**\")",
         "    --excludes                Glob pattern after exclusion (e.g. --excludes='.**')",
         "    --fields                  show fields (ok, action, type, mime, perm, time, size, extra)",
         "    --size_le                 file size less than (in bytes, unit:B|K|M|G|T|P)",
         "    --size_ge                 file size greater than (in bytes, unit:B|K|M|G|T|P)",
         "    --time_le                 file time before (yyyyMMddTHHmmss | yyyyMMdd)",
         "    --time_ge                 file time after (yyyyMMddTHHmmss | yyyyMMdd)",
         "    --time_type=<modified>    file time type (changed | modified | accessed)",
         "",
         "      [changed]               ctime - change time",
         "      [modified] (default)    mtime - modification time",
         "      [accessed]              atime - access time",
         "",
         "-h, --help                    Print this usage information.",
         "",
         "Available commands:",
         "  help        Display help information for qz.",
         "  list        listing all entities that match a glob",
         "  search      search with regexp or replace.",
         "  mirror      mirror source file|diretory to target directory",
         "  clean       clean source file|diretory",
         "  wipe        secure wipe source file|diretory",
         "  rmdir       remove empty source directory",
         "  fdups       find duplicate files from source diretory",
         "  archive     archive source file|directory to target file.",
         "  unarchive   unarchive tar|tgz source file to target directory",
         "  execute     execute command blocks defined in `--config`, using `--source` as the working directory.",
         "  shell       execute script blocks defined in `--config`, using `--source` as the working directory.",
         "",
         "Run \"qz help <command>\" for more information about a command."});
    // Empty args and -h print exactly the same text as help.
    EXPECT_EQ(RunResult({}).logger.contents(), help.logger.contents());
    EXPECT_EQ(RunResult({"-h"}).logger.contents(), help.logger.contents());
}

// The list usage is printed the same way by "help list", "list -h", and "-h list ." with -h placed
// before the command.
TEST(ToolRunner, ListUsageLayout) {
    RunResult run({"help", "list"});
    EXPECT_LINES(run.logger.contents(),
                 {"listing all entities that match a glob ",
                  "",
                  "e.g. list CWD, use . or $PWD (Unix-like) or $CURDIR (qz define) ",
                  "  qz list . ",
                  "",
                  "e.g. list CWD, all *.md, use variable name. ",
                  "  qz list '\\$CURDIR' --pattern='$mdfiles' --define='mdfiles=**.md'",
                  "",
                  "e.g. list CWD, excluding hiddens, verbose, pretty output. ",
                  "  qz list . --excludes='/**/.**' --fields=ok,action,type,perm,time,size -v ",
                  "",
                  "e.g. list CWD, only hiddens, verbose output, show extra. ",
                  "  qz list . --excludes='/**/.**' --no-matched --fileds=extra -v ",
                  "",
                  "e.g. list ~/Downloads, file size >= 100M, show size. ",
                  "  qz list ~/Downloads --size_ge=100m --fields=size  ",
                  "",
                  "e.g. list ~/Downloads, file time <= 20240101, show time. ",
                  "  qz list ~/Downloads --time_le=20240101 --fields=time",
                  "",
                  "e.g. list ~/Downloads, use relative time (quantity unit ago). ",
                  "  qz list ~/Downloads --size_ge=100m --time_le='1 month ago' --fields=size,time",
                  "",
                  "Usage: qz list <source> [arguments]",
                  "    --[no-]matched      Show all matches if enabled, otherwise, show non-matches.",
                  "                        (defaults to on)",
                  "    --type=<file>       match type (file, directory, link)",
                  "",
                  "      [file] (default)  is file",
                  "      [directory]       is directory",
                  "      [link]            is filesystem link",
                  "      [notFound]",
                  "",
                  "-h, --help              Print this usage information.",
                  "",
                  "Run \"qz help\" to see global options."});
    const std::string text = run.logger.contents();
    EXPECT_EQ(RunResult({"list", "-h"}).logger.contents(), text);
    EXPECT_EQ(RunResult({"-h", "list", "."}).logger.contents(), text);
}

// Each case runs through failureOf and compares the first paragraph of its error. The cases cover
// the parser, the checks on the config file and its size, the option values, and the source path.
TEST(ToolRunner, RefusesBadInputWithClearMessages) {
    testing::TreeBuilder tree;
    // big.yaml is 3000 bytes, which is over the 2K (2048-byte) cap defined in one case below.
    tree.file("a.txt", "a").file("list.yaml", "- a\n- b\n").sizedFile("big.yaml", 3000);
    // The named pipe is a path that exists but is not a regular file, so the config loader must
    // refuse it before reading.
    ASSERT_EQ(::mkfifo(tree.pathText("fifo.yaml").c_str(), 0600), 0);
    const std::string root = tree.root().string();
    // One MiB scalar, a hundred times over once its aliases are expanded.
    std::string bomb =
        "a: &a \"" + std::string(std::size_t{1} << 20, 'x') + "\"\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a, *a]\n";
    // The file on disk is only a little over 1 MiB. Ten b's of ten a's each expand to about 100
    // MiB, which is past the 64 MiB limit the error names.
    bomb += "excludes: [*b, *b, *b, *b, *b, *b, *b, *b, *b, *b]\n";
    tree.file("bomb.yaml", bomb);
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The define pattern allows only lowercase letters, "_" and ".", so NAME=x fails. 2K is read
    // as 2048 bytes. /dev/zero is a device and list.yaml is a sequence rather than a mapping. With
    // only --size_le=0, the error names both size bounds.
    const Case kCases[] = {
        {{"nosuch", root}, "Could not find a command named \"nosuch\"."},
        {{"list", root, "--nope"}, "Could not find an option named \"nope\"."},
        {{"list", root, "--time_type=born"}, "\"born\" is not an allowed value for option \"time_type\"."},
        {{"list", root, "--type=pipe"}, "\"pipe\" is not an allowed value for option \"type\"."},
        {{"list", root, "--define=NAME=x"}, "Define 'NAME=x' does not match expected pattern '([a-z_.]+)=(.+)'."},
        {{"list", root, "--config=" + root + "/missing.yaml"},
         "err: config file " + root + "/missing.yaml cannot be read: No such file or directory"},
        {{"list", root, "--config=" + root}, "err: config file " + root + " is a directory"},
        {{"list", root, "--config=/dev/zero"}, "err: config file /dev/zero is not a regular file"},
        {{"list", root, "--config=" + root + "/fifo.yaml"},
         "err: config file " + root + "/fifo.yaml is not a regular file"},
        {{"list", root, "--config=" + root + "/big.yaml", "--define=config_max_size=2K"},
         "err: config file " + root + "/big.yaml is larger than the cap of 2048 bytes"},
        {{"list", root, "--config=" + root + "/big.yaml", "--define=config_max_size=lots"},
         "err: config_max_size lots is not a size"},
        {{"list", root, "--config=" + root + "/bomb.yaml"},
         "err: config file " + root +
             "/bomb.yaml: the document expands past 64 MiB (aliases count at their expanded size)"},
        {{"list", root, "--config=" + root + "/list.yaml"},
         "err: config file " + root + "/list.yaml is not a YAML mapping"},
        {{"list", root, "--config_txt=just text"}, "err: config_txt is not a YAML mapping"},
        {{"list", root, "--config_txt=time_type: born"}, "err: invalid time_type born"},
        {{"list", root, "--pattern="}, "err: pattern empty"},
        {{"list", root, "--fields=ok,color"}, "err: color not in datalist"},
        {{"list"}, "err: required source"},
        {{"list", root, "--size_le=0"}, "err: invalid size_ge and size_le"},
        {{"list", root + "/${NOPE}"}, "err: undef.var. " + root + "/${NOPE}"},
        {{"list", root + "/missing"}, "err: chk, path: notFound, " + root + "/missing"},
    };
    // The expected error labels any failing case.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(failureOf(c.args), c.error);
    }
}

// A missing source sets 127 in the status that was passed in, unlike the code 1 that a missing
// source argument gives in the line runs.
TEST(ToolRunner, MissingSourceSetsExitCode127) {
    ExitStatus status;
    EXPECT_EQ(failureOf({"list", "/no/such/dir"}, &status), "err: chk, path: notFound, /no/such/dir");
    EXPECT_EQ(status.code(), 127);
}

// The thrown text is the first paragraph, a blank line, then commandUsage of the command. This is
// why failureOf keeps only the first paragraph.
TEST(ToolRunner, UsageErrorsCarryTheUsage) {
    ExitStatus status;
    const std::unique_ptr<ToolRunner> runner = buildToolRunner({}, status);
    try {
        runner->run({"list", ".", "--nope"});
        // Reached only when run returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const UsageError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not find an option named \"nope\".\n\n" + runner->commandUsage("list"));
    }
}

// A runner is single use: the first run succeeds, and a second run on the same runner throws
// ToolError instead of listing again.
TEST(ToolRunner, OneRunnerRunsOneCommand) {
    testing::TreeBuilder tree;
    tree.file("a.txt");
    ExitStatus status;
    ConsoleBufferLogger logger;
    const std::unique_ptr<ToolRunner> runner = buildToolRunner({}, status);
    runner->setLogger(logger);
    runner->run({"list", tree.root().string()});
    try {
        runner->run({"list", tree.root().string()});
        ADD_FAILURE() << "no error";
    } catch (const ToolError& e) {
        EXPECT_EQ(e.message(), "value set twice: a ToolRunner runs one command");
    }
}

// Hidden files are listed by default and sorted with the others. --no-matched with --excludes
// prints only the excluded entries, each with its reason and the pattern. "--type directory" works
// as two words placed before the source.
TEST(ListCommand, ListsMatchesAndNonMatches) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "a").file(".hidden", "h").file("d/b.md", "bb");
    const std::string root = tree.root().string();
    // "1 f" is the ok field, 1 for a match, followed by the type letter f for a file.
    EXPECT_LINES(RunResult({"list", root, "--fields=ok,type"}).logger.contents(),
                 {"1 f " + root + "/.hidden", "1 f " + root + "/a.txt", "1 f " + root + "/d/b.md", "d, list, done."});
    EXPECT_LINES(RunResult({"list", root, "--excludes=**/.*", "--no-matched"}).logger.contents(),
                 {root + "/.hidden _isInExcludes_, **/.*", "d, list, done."});
    EXPECT_LINES(RunResult({"list", "--type", "directory", root, "--fields=type"}).logger.contents(),
                 {"d " + root + "/d", "d, list, done."});
}

// -v before the command triggers the dump. time_type appears because the fields hold time.
// --size_le=1K gives the pair [0, 1024], shown as [0B, 1.0K]. No times line appears because no
// time option is given.
TEST(ListCommand, VerboseRunDumpsItsOptions) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "a").mtime("a.txt", 1717243200);  // 1 June 2024, midday UTC
    const std::string root = tree.root().string();
    EXPECT_LINES(
        RunResult({"-v", "list", root, "--fields=time", "--size_le=1K", "--define=x=1"}).logger.contents(),
        {"i, pattern:**, excludes:[]", "i, time_type:modified", "i, define:{x: 1}", "i, sizes:[0, 1024], [0B, 1.0K]",
         "i, source:" + root, "i, type:file, matched:true.", "Jun 01 2024  " + root + "/a.txt", "d, list, done."});
}

// A config type of "pipe" is accepted and lists the named pipe, while the same value as --type is
// refused, as the bad-input cases show. --type=notFound matches the dangling link, whose ok field
// is 0.
TEST(ListCommand, TypeFromTheConfigurationSkipsTheDatalist) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "a").symlink("dangling", tree.path("missing"));
    const std::string root = tree.root().string();
    // A named pipe is made so there is an entry of pipe type to match.
    ASSERT_EQ(::mkfifo(tree.pathText("pipe").c_str(), 0600), 0);
    EXPECT_LINES(RunResult({"list", root, "--config_txt=list:\n  type: pipe"}).logger.contents(),
                 {root + "/pipe", "d, list, done."});
    EXPECT_LINES(RunResult({"list", root, "--type=notFound", "--fields=ok"}).logger.contents(),
                 {"0 " + root + "/dangling", "d, list, done."});
}

TEST(ListCommand, EnvironmentAndDefinesOverrideTheYaml) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "a").file("b.md", "b").file("c.log", "c");
    const std::string root = tree.root().string();
    const std::string yaml = "--config_txt=pattern: '**.txt'";
    EXPECT_LINES(RunResult({"list", root, yaml}).logger.contents(), {root + "/a.txt", "d, list, done."});
    // The environment variable PATTERN replaces the YAML pattern.
    EXPECT_LINES(RunResult({"list", root, yaml}, {{"PATTERN", "**.md"}}).logger.contents(),
                 {root + "/b.md", "d, list, done."});
    // A --define of pattern outranks both the YAML and the environment.
    EXPECT_LINES(RunResult({"list", root, yaml, "--define=pattern=**.log"}, {{"PATTERN", "**.md"}}).logger.contents(),
                 {root + "/c.log", "d, list, done."});
    // A bare $dir in the source expands from the define, with no braces needed.
    EXPECT_LINES(RunResult({"list", "$dir", "--define=dir=" + root}).logger.contents(),
                 {root + "/a.txt", root + "/b.md", root + "/c.log", "d, list, done."});
    // A YAML define wins over a command-line define of the same name, in the variables too.
    EXPECT_LINES(RunResult({"list", "${dir}", "--pattern=**.md", "--define=dir=/nowhere",
                            "--config_txt=define:\n  dir: " + root})
                     .logger.contents(),
                 {root + "/b.md", "d, list, done."});
}

}  // namespace
}  // namespace qz
