// Fuzzes the parsers of sizes with units, relative times and ISO date-times. Besides not
// crashing: a size that reads must read the same after its split form is written back, and a
// relative time that reads must name a moment or be refused, never throw.
#include <optional>
#include <string>

#include "engine/vars/date_parse.h"
#include "engine/vars/size_unit.h"
#include "engine/vars/time_ago.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<SizeWithUnit> split = splitSizeWithUnit(text);
    const std::optional<std::uint64_t> bytes = parseSizeWithUnit(text);
    if (bytes && !split) fail("a size reads but does not split");
    if (split) {
        if (split->number.empty()) fail("a size splits into an empty number");
        const std::string again = split->number + split->unit;
        if (parseSizeWithUnit(again) != bytes) fail("the split form of a size reads differently: " + again);
    }

    if (const std::optional<TimeAgo> ago = parseTimeAgo(text)) {
        if (ago->unit == TimeUnit::unknown) fail("a relative time reads with the unknown unit");
        if (ago->amount < 0) fail("a relative time reads with a negative amount");
        // 2024-02-01 00:00 UTC, so that runs repeat.
        const DateTime from{std::chrono::seconds(1706745600)};
        if (const std::optional<DateTime> moment = tryTimeAgoToDateTime(*ago, from)) (void)formatDateTime(*moment);
    }

    if (const std::optional<DateTime> moment = parseIsoDateTime(text)) (void)formatDateTime(*moment);
    return 0;
}
