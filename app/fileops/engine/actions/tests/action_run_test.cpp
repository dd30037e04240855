// The parallel form of the action skeleton: steps in walk order, cancellation and errors.
#include "engine/actions/action_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/loggers/sink_logger.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// Builds a directory d holding `files` files named f000, f001 and so on; names keeps them in that
// order, which is the walk order the tests compare the steps against.
struct Fixture {
    testing::TreeBuilder tree;
    ExitStatus status;
    ConsoleBufferLogger logger;
    std::vector<std::string> names;

    explicit Fixture(int files) {
        for (int i = 0; i < files; ++i) {
            char name[16];
            // The three-digit padding keeps the names in numeric order up to f999 and makes every
            // name end in exactly three digits, which delayFor reads back.
            std::snprintf(name, sizeof name, "f%03d", i);
            names.emplace_back(name);
            tree.file(std::string("d/") + name, name);
        }
    }

    std::unique_ptr<FileWalker> walker(bool errexit) {
        WalkerOptions options;
        options.source = tree.pathText("d");
        options.errexit = errexit;
        auto w = std::make_unique<FileWalker>(options, status);
        w->setLogger(logger);
        return w;
    }
};

// Work that takes longer for earlier entries, so results finish out of order.
std::chrono::microseconds delayFor(const std::string& path) {
    // The product is taken before the modulo, so the delay drops by 200 µs per entry and wraps
    // every 15 entries: f000 sleeps 2000 µs, f001 1800 µs, and f010 sleeps 0 before f011 wraps to
    // 2800 µs.
    return std::chrono::microseconds(200 * (1000 - std::stoi(path.substr(path.size() - 3))) % 3000);
}

TEST(ActionRunTest, ParallelStepsRunInWalkOrder) {
    Fixture f(200);
    auto walker = f.walker(false);
    ActionRun run(*walker, "search");
    std::vector<std::string> seen;
    const auto callingThread = std::this_thread::get_id();
    // The work runs on the pool's threads; only the step it returns runs later on the thread that
    // called forEachParallel.
    run.forEachParallel(EntryType::file, [&](const FilteredEntry& entry) -> ActionRun::Step {
        std::this_thread::sleep_for(delayFor(entry.path));
        const std::string name = entry.path.substr(entry.path.size() - 4);
        // name is copied into the step because the entry is not kept until the step runs; seen and
        // callingThread are taken by reference.
        return [&, name] {
            EXPECT_EQ(std::this_thread::get_id(), callingThread);
            seen.push_back(name);
        };
    });
    // Comparing with f.names checks that every file got its step and that the steps ran in walk
    // order despite the uneven delays.
    EXPECT_EQ(seen, f.names);
    EXPECT_LINES(f.logger.contents(), {"d, search, done."});
}

TEST(ActionRunTest, FailureWithCloseOnErrorStopsTheLaterSteps) {
    Fixture f(100);
    auto walker = f.walker(true);
    ActionRun run(*walker, "search");
    std::vector<std::string> seen;
    run.forEachParallel(EntryType::file, [&](const FilteredEntry& entry) -> ActionRun::Step {
        const std::string name = entry.path.substr(entry.path.size() - 4);
        return [&, name, path = entry.path] {
            seen.push_back(name);
            // With errexit set, this failure cancels the run, so no step after f010's runs.
            if (name == "f010") run.entryFailed("read", path, "boom");
        };
    });
    // Eleven steps ran: f000 through f010.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_TRUE(run.cancelled());
    EXPECT_EQ(f.status.code(), 1);
    EXPECT_LINES(f.logger.contents(), {"e, search, data, read " + f.tree.pathText("d/f010"),
                                       "d, search, cancelOnError:true", "e, search, error. boom"});
}

TEST(ActionRunTest, FailureWithoutCloseOnErrorGoesOn) {
    Fixture f(3);
    auto walker = f.walker(false);
    ActionRun run(*walker, "fdups");
    // The serial form: the failure is logged and, without errexit, the walk goes on to f002.
    run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
        if (entry.path.ends_with("f001"))
            run.entryFailed("hash", entry.path, "bad");
        else
            run.writeResult(entry.path, entry.stat, true);
    });
    EXPECT_EQ(f.status.code(), 0);
    EXPECT_LINES(f.logger.contents(), {f.tree.pathText("d/f000"), "e, fdups, data, hash " + f.tree.pathText("d/f001"),
                                       "d, fdups, cancelOnError:false", "e, fdups, error. bad",
                                       f.tree.pathText("d/f002"), "d, fdups, done."});
}

TEST(ActionRunTest, ExceptionFromWorkIsRethrownInOrder) {
    Fixture f(50);
    auto walker = f.walker(false);
    ActionRun run(*walker, "search");
    std::vector<std::string> seen;
    EXPECT_THROW(run.forEachParallel(EntryType::file,
                                     [&](const FilteredEntry& entry) -> ActionRun::Step {
                                         // Only f020's work fails; the other entries' work still
                                         // returns steps.
                                         if (entry.path.ends_with("f020")) throw std::runtime_error("work failed");
                                         return [&, path = entry.path] { seen.push_back(path); };
                                     }),
                 std::runtime_error);
    // The exception surfaces at f020's place, after the steps of f000 to f019 and before any later
    // step.
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
}  // namespace qz
