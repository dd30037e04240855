// Benchmark driver for the list action until the qz executable is at hand: lists a source's
// accepted files as bare paths on standard output, as `qz list` does with no fields.
//
// Usage: list_driver SRC [--pattern GLOB] [--min-size BYTES] [--since YYYY-MM-DD] [--threads N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/actions/list_action.h"
#include "engine/vars/date_parse.h"

int main(int argc, char** argv)
{
    qz::WalkerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--pattern" && value) {
            options.pattern = value;
            ++i;
        } else if (arg == "--min-size" && value) {
            options.sizes = {std::strtoull(value, nullptr, 10)};
            ++i;
        } else if (arg == "--since" && value) {
            const auto since = qz::parseIsoDateTime(value);
            if (!since) {
                std::fprintf(stderr, "bad date %s\n", value);
                return 2;
            }
            options.times = {*since};
            ++i;
        } else if (arg == "--threads" && value) {
            options.threads = static_cast<unsigned>(std::atoi(value));
            ++i;
        } else if (options.source.empty() && arg[0] != '-') {
            options.source = arg;
        } else {
            std::fprintf(stderr, "usage: %s SRC [--pattern GLOB] [--min-size BYTES] [--since DATE] [--threads N]\n",
                         argv[0]);
            return 2;
        }
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    qz::FileWalker walker(options);
    walker.setFields({});
    try {
        qz::listEntries(walker);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return qz::ExitStatus::process().code();
}
