// Interoperability with other archivers: what qz writes reads back in GNU tar, bsdtar and
// Python's tarfile and zipfile with the right names, sizes, modes and times; what GNU tar, bsdtar,
// zip and Python write unpacks with unarchive and decompress. A case whose tool is missing is
// skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/archive/testing/action_output.h"
#include "engine/archive/archive_action.h"
#include "engine/archive/unarchive_action.h"
#include "engine/compress/decompress_action.h"
#include "testing/line_diff.h"

namespace qz {
namespace {

using testing::runAction;
using testing::TreeBuilder;
using testing::treeListing;

// Runs a shell command; its standard output, or nullopt when it fails.
std::optional<std::string> shell(const std::string& command) {
    // The command runs through the shell. Its standard output is read to the end, and standard
    // error is captured only where the command itself redirects it.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A command that fails and one whose tool is absent both yield nullopt, as does death by a
    // signal.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

// Relies only on the exit status of "command -v"; all output is discarded.
bool haveTool(const std::string& name) { return shell("command -v " + name + " >/dev/null 2>&1").has_value(); }

// Skips the whole test, unlike the loops below, which skip just the case whose tool is missing.
#define REQUIRE_TOOL(name) \
    if (!haveTool(name)) GTEST_SKIP() << name << " is not installed"

// Single quotes keep a path with spaces or "ü" as one shell word.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The directory part is 60 + 1 + 70 = 131 characters, and with "/" plus a 114-character file name
// the full name is 246. The ustar cases below pack only a.txt and sub, leaving this name out.
const std::string kLongDir = std::string(60, 'd') + "/" + std::string(70, 'e');
const std::string kLongName = kLongDir + "/" + std::string(110, 'f') + ".txt";

// A source tree with nested and long names, modes and times, that every case packs.
void buildSource(TreeBuilder& tree) {
    // Each file gets a distinct mtime, and some get explicit modes, so the listings can tell them
    // apart. big.bin at 700000 bytes is the one large file.
    tree.file("src/a.txt", "alpha\n").mode("src/a.txt", 0640).mtime("src/a.txt", 1600000000);
    tree.sizedFile("src/sub/big.bin", 700000).mode("src/sub/big.bin", 0755).mtime("src/sub/big.bin", 1650000000);
    tree.file("src/" + kLongName, "long\n").mtime("src/" + kLongName, 1500000000);
    tree.file("src/sub/ü.txt", "umlaut\n").mtime("src/sub/ü.txt", 1400000000);
}

// "name size mode mtime" per member, in archive order, as Python's tarfile or zipfile sees them.
const char* const kPythonList = R"PY(
import sys, tarfile, zipfile
path = sys.argv[1]
if zipfile.is_zipfile(path):
    for i in zipfile.ZipFile(path).infolist():
        print(i.filename, i.file_size, oct((i.external_attr >> 16) & 0o7777))
else:
    for m in tarfile.open(path):
        print(m.name, m.size, oct(m.mode), m.mtime)
)PY";

// Lists the files in archive order. The zip lines carry no time because the script prints none for
// zip members. The long name and the umlaut file have no mode set and are expected as 0o644.
std::vector<std::string> expectedPythonLines(bool zip) {
    const std::string big = "sub/big.bin 700000 0o755";
    const std::string a = "a.txt 6 0o640";
    const std::string longName = kLongName + " 5 0o644";
    const std::string umlaut = "sub/ü.txt 7 0o644";
    if (zip) return {a, longName, big, umlaut};
    return {a + " 1600000000", longName + " 1500000000", big + " 1650000000", umlaut + " 1400000000"};
}

TEST(Interop, qzArchivesReadBackElsewhere) {
    REQUIRE_TOOL("python3");
    TreeBuilder tree;
    buildSource(tree);
    ::umask(022);
    for (const ArchiveType type :
         {ArchiveType::tgz, ArchiveType::tar, ArchiveType::tbz, ArchiveType::txz, ArchiveType::zip}) {
        SCOPED_TRACE(enumName(type));
        const std::filesystem::path file = tree.path("qz." + std::string(enumName(type)));
        runAction(tree, tree.pathText("src"), true,
                  [&](FileWalker& w) { archiveEntries(w, file.string(), type, true); });
        const std::filesystem::path script = tree.path("list.py");
        std::FILE* scriptFile = std::fopen(script.c_str(), "w");
        std::fputs(kPythonList, scriptFile);
        std::fclose(scriptFile);
        // PYTHONIOENCODING makes the "ü" name print as UTF-8 whatever the locale.
        const auto python = shell("PYTHONIOENCODING=utf-8 python3 " + quoted(script) + " " + quoted(file));
        ASSERT_TRUE(python);
        EXPECT_LINES(*python, expectedPythonLines(type == ArchiveType::zip));

        for (const std::string tool : {"tar", "bsdtar"}) {
            // GNU tar is not asked to read zip; a missing tool skips only that tool.
            if (!haveTool(tool) || (tool == "tar" && type == ArchiveType::zip)) continue;
            SCOPED_TRACE(tool);
            const std::filesystem::path out = tree.path("x-" + tool + "-" + std::string(enumName(type)));
            std::filesystem::create_directories(out);
            ASSERT_TRUE(shell(tool + " -xf " + quoted(file) + " -C " + quoted(out) + " 2>&1"));
            // out lies directly under the tree, so its file name is its path relative to the root.
            EXPECT_EQ(tree.read(out.filename().string() + "/sub/big.bin"), tree.read("src/sub/big.bin"));
            EXPECT_EQ(tree.read(out.filename().string() + "/" + kLongName), "long\n");
            EXPECT_EQ(tree.read(out.filename().string() + "/sub/ü.txt"), "umlaut\n");
            const auto listing = shell("TZ=UTC " + tool + " -tvf " + quoted(file) + " 2>&1");
            ASSERT_TRUE(listing);
            // Times as both tools print them: 2020-09-13 12:26 for 1600000000.
            EXPECT_NE(listing->find(tool == "tar" ? "2020-09-13 12:26 a.txt" : "Sep 13  2020 a.txt"), std::string::npos)
                << *listing;
        }
    }
}

// The tool that must be installed, the command template, and the archive file name written into
// "in".
struct MadeBy {
    const char* tool;
    const char* command;  // {out} the archive, {src} the source directory
    const char* archive;
};

// Makes the archive of case `c` in the tree's "in" directory, its command's {out} and {src}
// standing for `out` and `src`; whether the command succeeded.
bool makeArchive(const TreeBuilder& tree, const MadeBy& c, const std::string& out, const std::string& src) {
    // Each template must contain both placeholders; only the first occurrence of each is replaced.
    std::string command = c.command;
    command.replace(command.find("{out}"), 5, out);
    command.replace(command.find("{src}"), 5, src);
    // The command writes into "in", so the directory has to exist first.
    std::filesystem::create_directories(tree.path("in"));
    return shell(command + " 2>&1").has_value();
}

TEST(Interop, otherTarArchivesUnpack) {
    const MadeBy cases[] = {
        {"tar", "tar --format=pax -czf {out} -C {src} .", "gnu-pax.tgz"},
        {"tar", "tar --format=gnu -cf {out} -C {src} .", "gnu-gnu.tar"},
        {"tar", "tar --format=ustar -czf {out} -C {src} a.txt sub", "gnu-ustar.tar.gz"},
        {"bsdtar", "bsdtar --format=pax -czf {out} -C {src} .", "bsd-pax.tgz"},
        {"bsdtar", "bsdtar --format=ustar -cf {out} -C {src} a.txt sub", "bsd-ustar.tar"},
    };
    for (const MadeBy& c : cases) {
        SCOPED_TRACE(c.archive);
        // A missing tool skips only this case, so the remaining cases still run.
        if (!haveTool(c.tool)) continue;
        TreeBuilder tree;
        buildSource(tree);
        ASSERT_TRUE(makeArchive(tree, c, quoted(tree.path(std::string("in/") + c.archive)), quoted(tree.path("src"))));
        const auto run = runAction(tree, tree.pathText("in"), true,
                                   [&](FileWalker& w) { unarchiveSources(w, tree.pathText("out"), true); }, {});
        EXPECT_EQ(run.exitCode, 0) << run.text;
        // No line of the run's text may start with "e, ". Prepending "\n" makes the first line
        // count as well.
        EXPECT_EQ(("\n" + run.text).find("\ne, "), std::string::npos) << run.text;
        // A command ending in " ." packs all of src. Otherwise only a.txt and sub are packed, so
        // the expected listing keeps names starting with "sub" plus a.txt.
        const bool everything = std::string(c.command).find(" .") != std::string::npos;
        std::vector<std::string> expected = treeListing(tree.path("src"));
        if (!everything) {
            std::erase_if(expected,
                          [](const std::string& name) { return name.rfind("sub", 0) != 0 && name != "a.txt"; });
        }
        EXPECT_EQ(treeListing(tree.path("out")), expected);
        EXPECT_EQ(tree.read("out/sub/big.bin"), tree.read("src/sub/big.bin"));
        if (everything) {
            EXPECT_EQ(tree.read("out/" + kLongName), "long\n");
        }
    }
}

// The permission bits of an unpacked file are the archived ones less the umask, without the
// set-user-ID, set-group-ID and sticky bits, whoever made the archive and whichever action unpacks it.
TEST(Interop, unpackedFilesKeepTheirPermissionBits) {
    struct Case {
        const char* tool;     // "qz" for qz's own archive action
        const char* command;  // as in MadeBy
        const char* archive;
        bool decompress;  // unpacked by decompress rather than unarchive
        mode_t umask;
        mode_t key, script, setuid;  // the expected bits of the three files
    };
    // Unpacked bits are the archived bits masked by the umask, and the setuid file never keeps
    // 06000. For example, 06755 under umask 027 gives 0755 & ~027 = 0750. 0600 is unchanged by
    // every umask used here.
    static const Case kCases[] = {
        {"qz", "", "qz.tgz", false, 022, 0600, 0755, 0755},
        {"qz", "", "qz.tgz", true, 027, 0600, 0750, 0750},
        {"tar", "tar --format=pax -czf {out} -C {src} .", "gnu.tgz", false, 022, 0600, 0755, 0755},
        {"tar", "tar --format=gnu -cf {out} -C {src} .", "gnu.tar", true, 077, 0600, 0700, 0700},
        {"bsdtar", "bsdtar --format=pax -czf {out} -C {src} .", "bsd.tgz", false, 022, 0600, 0755, 0755},
        {"bsdtar", "bsdtar --format=ustar -cf {out} -C {src} .", "bsd.tar", true, 022, 0600, 0755, 0755},
    };
    // The previous umask is kept to be restored at the end; 022 is in force while sources and
    // archives are built.
    const mode_t previous = ::umask(022);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.command + (c.decompress ? " decompress" : " unarchive"));
        if (std::string(c.tool) != "qz" && !haveTool(c.tool)) continue;
        TreeBuilder tree;
        tree.file("src/key.pem", "secret\n").mode("src/key.pem", 0600);
        tree.file("src/bin/run.sh", "#!/bin/sh\n").mode("src/bin/run.sh", 0755);
        tree.file("src/bin/setuid", "x").mode("src/bin/setuid", 06755);
        if (std::string(c.tool) == "qz") {
            std::filesystem::create_directories(tree.path("in"));
            runAction(tree, tree.pathText("src"), true, [&](FileWalker& w) {
                archiveEntries(w, tree.pathText(std::string("in/") + c.archive), ArchiveType::tgz, true);
            });
        } else {
            ASSERT_TRUE(makeArchive(tree, {c.tool, c.command, c.archive},
                                    quoted(tree.path(std::string("in/") + c.archive)), quoted(tree.path("src"))));
        }
        ::umask(c.umask);
        const auto run = runAction(tree, tree.pathText("in"), true, [&](FileWalker& w) {
            if (c.decompress) {
                decompressArchives(w, tree.pathText("out"), true);
            } else {
                unarchiveSources(w, tree.pathText("out"), true);
            }
        });
        ::umask(022);
        EXPECT_EQ(("\n" + run.text).find("\ne, "), std::string::npos) << run.text;
        const auto bits = [&](const char* name) {
            struct stat status {};
            EXPECT_EQ(::stat(tree.path(name).c_str(), &status), 0) << name;
            // Masking with 07777 keeps the set-user-ID, set-group-ID and sticky bits, so their
            // absence is checked too.
            return status.st_mode & 07777;
        };
        EXPECT_EQ(bits("out/key.pem"), c.key);
        EXPECT_EQ(bits("out/bin/run.sh"), c.script);
        EXPECT_EQ(bits("out/bin/setuid"), c.setuid);
        EXPECT_EQ(tree.read("out/key.pem"), "secret\n");
    }
    ::umask(previous);
}

TEST(Interop, zipArchivesDecompress) {
    const MadeBy cases[] = {
        {"zip", "cd {src} && zip -qr {out} .", "zip-tool.zip"},
        {"python3", "python3 -c \"import shutil; shutil.make_archive('{out}'[:-4], 'zip', '{src}')\"", "python.zip"},
    };
    for (const MadeBy& c : cases) {
        SCOPED_TRACE(c.archive);
        if (!haveTool(c.tool)) continue;
        TreeBuilder tree;
        buildSource(tree);
        // Unquoted: the Python case puts the paths inside its own quotes.
        ASSERT_TRUE(makeArchive(tree, c, tree.pathText(std::string("in/") + c.archive), tree.pathText("src")));
        const auto run = runAction(tree, tree.pathText("in"), true,
                                   [&](FileWalker& w) { decompressArchives(w, tree.pathText("out"), true); });
        // The run's text must hold exactly two lines: the one decompress of the archive and the
        // done line.
        EXPECT_LINES(run.text, {"1 decompress <root>/in/" + std::string(c.archive), "d, decompress, done."});
        // The listing must match src in full, the long name and the "ü" file included.
        EXPECT_EQ(treeListing(tree.path("out")), treeListing(tree.path("src")));
        EXPECT_EQ(tree.read("out/sub/big.bin"), tree.read("src/sub/big.bin"));
        EXPECT_EQ(tree.read("out/sub/ü.txt"), "umlaut\n");
    }
}

}  // namespace
}  // namespace qz
