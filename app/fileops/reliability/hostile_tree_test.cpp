// Trees that try to break a walk: depth beyond any stack, paths beyond PATH_MAX, names that are
// not UTF-8 or hold line breaks, link loops and links to the source's ancestors, FIFOs, and
// directories that vanish or cannot be read. Every action must end, crash-free, and treat the
// names as the bytes they are.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "reliability/testing/action_output.h"
#include "reliability/testing/child_run.h"
#include "engine/actions/list_action.h"
#include "engine/archive/archive_action.h"
#include "engine/archive/archive_reader.h"
#include "engine/archive/unarchive_action.h"
#include "engine/compress/compress_action.h"
#include "engine/compress/decompress_action.h"
#include "engine/dups/fdups_action.h"
#include "engine/mirror/mirror_action.h"
#include "engine/removal/clean_action.h"
#include "engine/removal/rmdir_action.h"
#include "engine/search/search_action.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::ActionOutput;
using testing::ChildRun;
using testing::runAction;
using testing::runInChild;
using testing::TreeBuilder;

// The time each child run gets to end. An action that hangs, for example on a FIFO or a link loop,
// then fails the test instead of blocking it.
constexpr std::chrono::seconds kActionDeadline{60};

// A chain of `depth` directories named "d" below `top`, with `file` holding `content` at the bottom;
// built through descriptors, since the whole path is longer than PATH_MAX. Returns the file's path.
std::string makeDeepChain(const std::string& top, int depth, const std::string& file, const std::string& content) {
    // Each level opens its child before it closes the parent, so at most two descriptors are open
    // whatever the depth. The returned path is only text to compare with the actions' lines; a
    // path this long cannot be opened as a whole.
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string path = top;
    for (int level = 0; level < depth && fd >= 0; ++level) {
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path += "/d";
    }
    // A failed openat sets fd to -1 and ends the loop early, so the chain is shorter than asked
    // and this check reports it.
    EXPECT_GE(fd, 0) << "cannot build the chain below " << top;
    const int out = ::openat(fd, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_EQ(::write(out, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(out);
    ::close(fd);
    return path + "/" + file;
}

// Opens the directory at the bottom of a deep chain through descriptors; -1 when it is not there.
int openDeep(const std::string& top, int depth) {
    // The caller owns the returned descriptor and must close it.
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < depth && fd >= 0; ++level) {
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// Reads the file at the end of a deep chain.
std::string readDeep(const std::string& top, int depth, const std::string& file) {
    const int fd = openDeep(top, depth);
    std::string content;
    // When the chain is missing, nothing is opened and the result is empty, which fails the
    // caller's comparison.
    const int in = fd < 0 ? -1 : ::openat(fd, file.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t n; in >= 0 && (n = ::read(in, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<std::size_t>(n));
    if (in >= 0) ::close(in);
    if (fd >= 0) ::close(fd);
    return content;
}

// The names in the directory at the end of a deep chain.
std::set<std::string> namesDeep(const std::string& top, int depth) {
    std::set<std::string> names;
    const int fd = openDeep(top, depth);
    // fdopendir takes the descriptor over, so closedir below closes it and no separate close is
    // needed.
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    for (const dirent* entry; dir != nullptr && (entry = ::readdir(dir)) != nullptr;) {
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            names.insert(entry->d_name);
    }
    if (dir != nullptr) ::closedir(dir);
    return names;
}

// The members of an archive, each name with its content.
std::map<std::string, std::string> archiveMembers(const std::string& file) {
    std::map<std::string, std::string> members;
    ArchiveReader reader(ArchiveFormats::tarAndZip);
    EXPECT_TRUE(reader.open(file)) << reader.error();
    while (reader.next() == ArchiveReader::Next::entry) {
        // Indexing the map creates the member before any block is read, so an empty member still
        // shows up with empty content.
        std::string& content = members[reader.entryName()];
        const void* data = nullptr;
        std::size_t size = 0;
        std::int64_t offset = 0;
        bool failed = false;
        while (reader.readBlock(data, size, offset, failed)) content.append(static_cast<const char*>(data), size);
        EXPECT_FALSE(failed) << reader.error();
    }
    return members;
}

// The tree builder removes with paths, which a deep chain outgrows: go down through descriptors,
// then remove level by level on the way up.
void removeDeep(const std::string& top, int depth) {
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int level = 0;
    // Goes down only as far as the chain exists; level counts the directories actually entered.
    for (; level < depth && fd >= 0; ++level) {
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next < 0) break;
        ::close(fd);
        fd = next;
    }
    // On the way up, each level first removes its deep.txt and then its child "d", which the step
    // before has emptied. At the bottom no "d" exists, and a missing name fails quietly. Going up
    // through ".." needs no long path.
    for (; fd >= 0 && level > 0; --level) {
        for (const char* name : {"deep.txt", "d"})
            ::unlinkat(fd, name, std::string_view(name) == "d" ? AT_REMOVEDIR : 0);
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
    }
    if (fd >= 0) {
        // After level steps fd is top again, and the first "d" of the chain is all that is left to
        // remove.
        EXPECT_EQ(::unlinkat(fd, "d", AT_REMOVEDIR), 0) << "cannot remove the chain below " << top;
        ::close(fd);
    }
}

// Every action treats a file below a path longer than PATH_MAX like any other file.
TEST(HostileTrees, DepthOfFiveThousandAndPathsBeyondPathMax) {
    constexpr int kDepth = 5000;
    TreeBuilder tree;
    // The twin has the same content as the deep file, so the duplicate search must pair a short
    // path with a path beyond PATH_MAX.
    tree.file("src/twin.txt", "needle\n");
    const std::string src = tree.pathText("src");
    const std::string deep = makeDeepChain(src, kDepth, "deep.txt", "needle\n");
    // The deep path relative to src ("d/d/…/deep.txt"), which is how the mirror and the archives
    // name it.
    const std::string deepName = deep.substr(src.size() + 1);
    const std::string twin = src + "/twin.txt";
    // The chain of 5000 "/d" pieces is about 10000 bytes; this check makes sure the test really
    // goes beyond PATH_MAX.
    ASSERT_GT(deep.size(), static_cast<std::size_t>(PATH_MAX));

    EXPECT_LINES(runAction(src, [](FileWalker& walker) { listEntries(walker); }).text, {deep, twin, "d, list, done."});

    SearchOptions search;
    search.regexp = "needle";
    EXPECT_LINES(runAction(src, [&](FileWalker& walker) { searchEntries(walker, search); }).text,
                 {deep + "  isTextFile:true", "i, L:1, I:needle, F:" + deep, twin + "  isTextFile:true",
                  "i, L:1, I:needle, F:" + twin, "d, search, done."});

    // Both files have equal content, so a single hash line groups them.
    EXPECT_LINES(runAction(src, [](FileWalker& walker) { findDuplicates(walker); }).text,
                 {"d, fdups, done.", "i, fdups, hash:6995763762400069529", deep, twin});

    const std::string target = tree.pathText("mirror");
    EXPECT_LINES(runAction(src, [&](FileWalker& walker) { mirrorEntries(walker, target, true); }).text,
                 {target + "/" + deepName, target + "/twin.txt", "d, mirror, done."});
    // The copy is read through descriptors, because opening it by its full path would fail.
    EXPECT_EQ(readDeep(target, kDepth, "deep.txt"), "needle\n");
    // A second mirror over copies that are already there must produce the same lines and must not
    // fail on the long target paths.
    EXPECT_LINES(runAction(src, [&](FileWalker& walker) { mirrorEntries(walker, target, true); }).text,
                 {target + "/" + deepName, target + "/twin.txt", "d, mirror, done."})
        << "a second mirror finds the copies up to date";

    const std::string archive = tree.pathText("out.tar");
    EXPECT_LINES(
        runAction(src, [&](FileWalker& walker) { archiveEntries(walker, archive, ArchiveType::tar, true); }).text,
        {deep, twin, "d, archive, done."});
    // Members are named relative to the source, so both the tar and the zip must hold the deep
    // path whole.
    const std::map<std::string, std::string> packed = {{deepName, "needle\n"}, {"twin.txt", "needle\n"}};
    EXPECT_EQ(archiveMembers(archive), packed);
    const std::string zip = tree.pathText("out.zip");
    EXPECT_LINES(runAction(src, [&](FileWalker& walker) { compressEntries(walker, zip, ArchiveType::zip, true); }).text,
                 {deep, twin, "d, compress, done."});
    EXPECT_EQ(archiveMembers(zip), packed);

    search.replace = "found";
    EXPECT_LINES(runAction(src, [&](FileWalker& walker) { searchEntries(walker, search); }).text,
                 {deep + "  isTextFile:true", "i, L:1, O:found, F:" + deep, twin + "  isTextFile:true",
                  "i, L:1, O:found, F:" + twin, "d, search, done."});
    // Replacing in the deep file must write it through its directory, and it leaves no temporary
    // name beside it, as the check below shows.
    EXPECT_EQ(readDeep(src, kDepth, "deep.txt"), "found\n");
    EXPECT_EQ(namesDeep(src, kDepth), std::set<std::string>{"deep.txt"}) << "no temporary file is left";

    for (const std::string& top : {src, target}) {
        SCOPED_TRACE(top);
        const ActionOutput removed = runAction(top, [](FileWalker& walker) { removeDirectories(walker, true); });
        EXPECT_EQ(removed.exitCode, 0) << removed.text.substr(0, 400);
        EXPECT_FALSE(std::filesystem::exists(top));
        // Cleanup runs only when the removal left part of the chain, so that a failed check does
        // not leave 5000 levels for later tests.
        if (std::filesystem::exists(top + "/d")) removeDeep(top, kDepth);
    }
}

// A chain of `depth` directories named "d" below `top`, each holding a file "f" beside the next.
void makeChainWithFiles(const std::string& top, int depth) {
    // Level k gets an empty file "f" and then the next "d"; the bottom directory stays empty. With
    // depth 5000 that makes 5000 directories and 5000 files (top plus levels 1 to 4999).
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < depth && fd >= 0; ++level) {
        const int file = ::openat(fd, "f", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::close(file);
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    EXPECT_GE(fd, 0) << "cannot build the chain below " << top;
    ::close(fd);
}

// What a clean leaves behind: its directories, none of its files.
struct ChainLeft {
    int levels = 0;  // directories "d" found going down
    int files = 0;   // other names on the way
};

// Goes down a chain through descriptors, counting what is left of it.
ChainLeft whatIsLeftOfChain(const std::string& top) {
    ChainLeft left;
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0) {
        // The loop lists a duplicate, because closedir closes the descriptor fdopendir got, and fd
        // is still needed to open the next "d".
        const int dup = ::dup(fd);
        DIR* dir = dup < 0 ? nullptr : ::fdopendir(dup);
        for (const dirent* entry; dir != nullptr && (entry = ::readdir(dir)) != nullptr;) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != ".." && name != "d") ++left.files;
        }
        if (dir != nullptr) ::closedir(dir);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        if (fd >= 0) ++left.levels;
    }
    return left;
}

// Clean and a forced rmdir of a chain far deeper than the process may open descriptors: both end
// with everything they should remove gone, a line for each entry and no error.
TEST(HostileTrees, DeepChainIsRemovedWithinALowDescriptorLimit) {
    constexpr int kDepth = 5000;
    // 64 descriptors are far fewer than the 5000 levels, so an action that kept one descriptor
    // open per level would fail.
    constexpr rlim_t kDescriptors = 64;
    struct Case {
        const char* name;
        bool rmdir;
        bool errexit;
    };
    constexpr Case kCases[] = {
        {"clean, one file after another", false, true},
        {"clean on all cores", false, false},
        {"rmdir --force, one directory after another", true, true},
        {"rmdir --force, files on all cores first", true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.dir("top");
        const std::string top = tree.pathText("top");
        makeChainWithFiles(top, kDepth);
        const ChildRun run = runInChild(
            [&] {
                const rlimit limit{kDescriptors, kDescriptors};
                // The limit is set inside the child, so the test process keeps its own limit.
                if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("setrlimit failed");
                WalkerOptions options;
                options.source = top;
                options.errexit = c.errexit;
                const ActionOutput out = runAction(std::move(options), [&](FileWalker& walker) {
                    if (c.rmdir)
                        removeDirectories(walker, true);
                    else
                        cleanEntries(walker);
                });
                const auto lines = std::count(out.text.begin(), out.text.end(), '\n');
                // The search below looks for "\ne, " and cannot see an error on the first line, so
                // the first line is counted separately.
                std::size_t errors = out.text.starts_with("e, ") ? 1 : 0;
                for (std::size_t at = out.text.find("\ne, "); at != std::string::npos;
                     at = out.text.find("\ne, ", at + 1)) {
                    ++errors;
                }
                // The summary goes back to the parent as the child's output and is compared as a
                // whole below.
                return "exit " + std::to_string(out.exitCode) + ", lines " + std::to_string(lines) + ", errors " +
                       std::to_string(errors);
            },
            kActionDeadline);
        ASSERT_EQ(run.end, ChildRun::End::exited);
        // clean: a line per file and the done line; rmdir: a line per directory and the source.
        EXPECT_EQ(run.output, "exit 0, lines " + std::to_string(kDepth + 1) + ", errors 0");
        if (c.rmdir) {
            EXPECT_FALSE(std::filesystem::exists(top));
        } else {
            const ChainLeft left = whatIsLeftOfChain(top);
            // Clean removes files only, so all 5000 directories must remain and no file may be
            // left in any of them.
            EXPECT_EQ(left.levels, kDepth);
            EXPECT_EQ(left.files, 0);
        }
        if (std::filesystem::exists(top + "/d")) removeDeep(top, kDepth);
    }
}

TEST(HostileTrees, NamesThatAreNotUtf8OrHoldLineBreaksStayByteExact) {
    // On disk the names stay the bytes they are; in the lines they show escaped, one line each.
    const std::string bad = "bad\xff\xfe.txt";
    const std::string broken = "nl\nname.txt";
    TreeBuilder tree;
    tree.file("src/" + bad, "needle\n").file("src/" + broken, "needle\n").file("src/ok.txt", "other\n");
    const std::string src = tree.pathText("src");
    // The expected lines show the raw bytes and the line break as escapes, so each name stays on
    // one line.
    const std::string badShown = src + "/bad\\xff\\xfe.txt";
    const std::string brokenShown = src + "/nl\\nname.txt";

    EXPECT_LINES(runAction(src, [](FileWalker& walker) { listEntries(walker); }).text,
                 {badShown, brokenShown, src + "/ok.txt", "d, list, done."});

    SearchOptions search;
    search.regexp = "needle";
    EXPECT_LINES(runAction(src, [&](FileWalker& walker) { searchEntries(walker, search); }).text,
                 {badShown + "  isTextFile:true", "i, L:1, I:needle, F:" + badShown, brokenShown + "  isTextFile:true",
                  "i, L:1, I:needle, F:" + brokenShown, src + "/ok.txt  isTextFile:true", "d, search, done."});

    const std::string target = tree.pathText("mirror");
    // The mirror and the unpacked tar below are checked by their raw byte names, not by the
    // escaped forms.
    runAction(src, [&](FileWalker& walker) { mirrorEntries(walker, target, true); });
    EXPECT_EQ(tree.read("mirror/" + bad), "needle\n");
    EXPECT_EQ(tree.read("mirror/" + broken), "needle\n");

    const std::string archive = tree.pathText("out.tar");
    runAction(src, [&](FileWalker& walker) { archiveEntries(walker, archive, ArchiveType::tar, true); });
    const std::string unpacked = tree.pathText("unpacked");
    const ActionOutput unarchived =
        runAction(archive, [&](FileWalker& walker) { unarchiveSources(walker, unpacked, true); });
    EXPECT_EQ(unarchived.exitCode, 0) << unarchived.text;
    EXPECT_EQ(tree.read("unpacked/" + bad), "needle\n");
    EXPECT_EQ(tree.read("unpacked/" + broken), "needle\n");

    // The two needle files pair as duplicates; ok.txt has other content and is not listed.
    EXPECT_LINES(runAction(src, [](FileWalker& walker) { findDuplicates(walker); }).text,
                 {"d, fdups, done.", "i, fdups, hash:6995763762400069529", badShown, brokenShown});
}

// Runs `action` over `source` in a child that must end within the deadline; returns its lines.
std::string runBounded(const std::string& source, const std::function<void(FileWalker&)>& action) {
    // Each action runs in a child, so a walk that never ends fails against the deadline instead of
    // hanging the test.
    const ChildRun run = runInChild([&] { return runAction(source, action).text; }, kActionDeadline);
    EXPECT_EQ(run.end, ChildRun::End::exited) << "the action did not end:\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

TEST(HostileTrees, LinkLoopsAndLinksToAncestorsEndTheWalk) {
    TreeBuilder tree;
    // a/loop points back to src, self to src itself and up to the tree root above src; x and y
    // point at each other and never resolve.
    tree.file("src/a/f.txt", "x\n")
        .symlink("src/a/loop", "..")
        .symlink("src/self", ".")
        .symlink("src/up", tree.root())
        .symlink("src/x", "y")
        .symlink("src/y", "x");
    const std::string src = tree.pathText("src");
    const std::string target = tree.pathText("mirror");

    // Only the one real file is listed, however many ways the links offer to reach it again.
    EXPECT_LINES(runBounded(src, [](FileWalker& walker) { listEntries(walker); }),
                 {src + "/a/f.txt", "d, list, done."});
    // The links that lead to directories are listed as entries but not entered; the x/y pair
    // resolves to nothing and does not appear.
    EXPECT_LINES(runBounded(src, [](FileWalker& walker) { listEntries(walker, true, EntryType::directory); }),
                 {src + "/a", src + "/a/loop", src + "/self", src + "/up", "d, list, done."});
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { mirrorEntries(walker, target, true); }),
                 {target + "/a/f.txt", "d, mirror, done."});
    EXPECT_LINES(runBounded(src, [](FileWalker& walker) { findDuplicates(walker); }), {"d, fdups, done."});
    const std::string archive = tree.pathText("out.tgz");
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { archiveEntries(walker, archive, ArchiveType::tgz, true); }),
                 {src + "/a/f.txt", "d, archive, done."});
}

TEST(HostileTrees, FifosAreNeverOpenedForReading) {
    TreeBuilder tree;
    tree.file("src/real.txt", "needle\n").file("src/twin.txt", "needle\n").symlink("src/link.txt", "pipe.txt");
    // A FIFO with no writer blocks whoever opens it for reading. The names end in .txt, .tar and
    // .zip, so the text, archive and decompress actions all meet one. link.txt leads to pipe.txt.
    for (const char* name : {"src/pipe.txt", "src/pipe.tar", "src/pipe.zip"}) {
        ASSERT_EQ(::mkfifo(tree.pathText(name).c_str(), 0644), 0) << name;
    }
    const std::string src = tree.pathText("src");
    const std::string real = src + "/real.txt";
    const std::string twin = src + "/twin.txt";

    SearchOptions search;
    search.regexp = "needle";
    search.replace = "found";
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { searchEntries(walker, search); }),
                 {real + "  isTextFile:true", "i, L:1, O:found, F:" + real, twin + "  isTextFile:true",
                  "i, L:1, O:found, F:" + twin, "d, search, done."});
    EXPECT_LINES(runBounded(src, [](FileWalker& walker) { findDuplicates(walker); }),
                 {"d, fdups, done.", "i, fdups, hash:-2498281978772749486", real, twin});
    const std::string target = tree.pathText("mirror");
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { mirrorEntries(walker, target, true); }),
                 {target + "/real.txt", target + "/twin.txt", "d, mirror, done."});
    const std::string archive = tree.pathText("out.tar");
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { archiveEntries(walker, archive, ArchiveType::tar, true); }),
                 {real, twin, "d, archive, done."});
    const std::string zip = tree.pathText("out.zip");
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { compressEntries(walker, zip, ArchiveType::zip, true); }),
                 {real, twin, "d, compress, done."});
    const std::string unpacked = tree.pathText("unpacked");
    // The source holds no regular archive, so unarchive and decompress only report that they are
    // done.
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { unarchiveSources(walker, unpacked, true); }),
                 {"d, unarchive, done."});
    EXPECT_LINES(runBounded(src, [&](FileWalker& walker) { decompressArchives(walker, unpacked, true); }),
                 {"d, decompress, done."});
}

TEST(HostileTrees, DirectoriesThatVanishDuringTheWalk) {
    TreeBuilder tree;
    for (int d = 0; d < 40; ++d) {
        for (int f = 0; f < 10; ++f) tree.file("src/d" + std::to_string(d) + "/f" + std::to_string(f) + ".txt", "x");
    }
    const std::string src = tree.pathText("src");
    ExitStatus status;
    WalkerOptions options;
    options.source = src;
    FileWalker walker(std::move(options), status);
    std::set<std::string> seen;
    bool removed = false;
    // On the first accepted entry the whole source is removed under the walk. The walk must still
    // end, and the set fails the test on any path listed twice.
    walker.walk(
        Channel::accepted,
        [&](const FilteredEntry& entry) {
            EXPECT_TRUE(seen.insert(entry.path).second) << "listed twice: " << entry.path;
            if (!removed) {
                removed = true;
                std::filesystem::remove_all(tree.path("src"));
            }
            return true;
        },
        [](const std::string&) { return true; });
    EXPECT_TRUE(removed);
    EXPECT_FALSE(tree.exists("src"));
}

TEST(HostileTrees, UnreadableDirectoryIsReportedAndTheWalkGoesOn) {
    TreeBuilder tree;
    // Mode 0 makes src/shut unreadable to anyone but the superuser.
    tree.file("src/open/a.txt", "a").file("src/shut/b.txt", "b").mode("src/shut", 0);
    ::chmod(tree.root().c_str(), 0755);
    const std::string src = tree.pathText("src");
    // The superuser reads every directory; the walk then runs as nobody.
    const ChildRun run = runInChild(
        [&] {
            // The group is changed before the user, because once the user is dropped the process
            // may no longer change its group.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("setuid failed");
            const ActionOutput output = runAction(src, [](FileWalker& walker) { listEntries(walker); });
            return output.text + "exit " + std::to_string(output.exitCode);
        },
        kActionDeadline);
    ASSERT_EQ(run.end, ChildRun::End::exited) << run.output;
    // The unreadable directory gives one error line, and the walk still lists the readable file,
    // finishes with "done" and exits 0.
    EXPECT_LINES(run.output,
                 {src + "/open/a.txt", "d, list, cancelOnError:false",
                  "e, list, error. cannot list " + src + "/shut: Permission denied", "d, list, done.", "exit 0"});
    ::chmod(tree.pathText("src/shut").c_str(), 0755);
}

}  // namespace
}  // namespace qz
