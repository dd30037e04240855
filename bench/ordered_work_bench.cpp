// Benchmark driver for the parallel action skeleton: walks a tree and times forEach against
// forEachParallel with empty work and with a small CPU work per file, taking the median of a few
// runs each.
//
// Usage: ordered_work_bench SRC [--runs N] [--rounds R] [--only NAME]
//   --rounds: rounds of the CPU work per file (a hash of the path), default 20.
//   --only: time only the modes whose name contains NAME.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/action_run.h"
#include "engine/loggers/sink_logger.h"

namespace {

// A hash of the path repeated `rounds` times: CPU work that depends on the entry.
std::uint64_t spin(const std::string& path, unsigned rounds)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned r = 0; r < rounds; ++r) {
        for (const char c : path)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
}

double timeRun(const std::string& source, const std::function<void(qz::ActionRun&)>& body)
{
    qz::WalkerOptions options;
    options.source = source;
    qz::ExitStatus status;
    qz::FileWalker walker(options, status);
    qz::ConsoleBufferLogger logger;
    walker.setLogger(logger);
    const auto start = std::chrono::steady_clock::now();
    qz::ActionRun run(walker, "bench");
    body(run);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SRC [--runs N] [--rounds R] [--only NAME]\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    int runs = 5;
    unsigned rounds = 20;
    std::string only;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (arg == "--rounds")
            rounds = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else if (arg == "--only")
            only = argv[i + 1];
    }

    std::size_t files = 0;
    std::uint64_t sink = 0;
    struct Mode {
        const char* name;
        std::function<void(qz::ActionRun&)> body;
    };
    const Mode modes[] = {
        {"forEach, empty",
         [&](qz::ActionRun& run) { run.forEach(qz::EntryType::file, [&](const qz::FilteredEntry&) { ++files; }); }},
        {"forEachParallel, empty work",
         [&](qz::ActionRun& run) {
             run.forEachParallel(qz::EntryType::file,
                                 [&](const qz::FilteredEntry&) -> qz::ActionRun::Step { return [&] { ++files; }; });
         }},
        {"forEach, CPU work",
         [&](qz::ActionRun& run) {
             run.forEach(qz::EntryType::file, [&](const qz::FilteredEntry& entry) {
                 sink += spin(entry.path, rounds);
                 ++files;
             });
         }},
        {"forEachParallel, CPU work",
         [&](qz::ActionRun& run) {
             run.forEachParallel(qz::EntryType::file, [&](const qz::FilteredEntry& entry) -> qz::ActionRun::Step {
                 const std::uint64_t h = spin(entry.path, rounds);
                 return [&, h] {
                     sink += h;
                     ++files;
                 };
             });
         }},
    };
    for (const Mode& mode : modes) {
        if (std::string(mode.name).find(only) == std::string::npos)
            continue;
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            files = 0;
            times.push_back(timeRun(source, mode.body));
        }
        std::printf("%-30s %8.3f s  (%zu files)\n", mode.name, median(times), files);
    }
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(sink % 1000));
    return 0;
}
