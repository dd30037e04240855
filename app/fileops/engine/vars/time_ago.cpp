// Relative times.
#include "engine/vars/time_ago.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/text/text_scan.h"

namespace qz {

namespace {

using std::chrono::microseconds;

// The range of moments the engine accepts: 100,000,000 days either side of 1970.
constexpr std::int64_t kMaxMicros = 8'640'000'000'000'000'000;

// Whole words, both singular and plural, matched against the lower-cased text. justnow is handled
// before this table is read.
constexpr std::array<std::pair<std::string_view, TimeUnit>, 16> kUnitWords = {{
    {"millisecond", TimeUnit::milliseconds},
    {"milliseconds", TimeUnit::milliseconds},
    {"second", TimeUnit::seconds},
    {"seconds", TimeUnit::seconds},
    {"minute", TimeUnit::minutes},
    {"minutes", TimeUnit::minutes},
    {"hour", TimeUnit::hours},
    {"hours", TimeUnit::hours},
    {"day", TimeUnit::days},
    {"days", TimeUnit::days},
    {"week", TimeUnit::weeks},
    {"weeks", TimeUnit::weeks},
    {"month", TimeUnit::months},
    {"months", TimeUnit::months},
    {"year", TimeUnit::years},
    {"years", TimeUnit::years},
}};

// Microseconds in one fixed-length unit. Months, years, justnow and unknown give none, so callers
// must deal with them first.
std::optional<std::int64_t> microsPerUnit(TimeUnit unit) {
    switch (unit) {
    case TimeUnit::milliseconds:
        return 1'000;
    case TimeUnit::seconds:
        return 1'000'000;
    case TimeUnit::minutes:
        return 60'000'000;
    case TimeUnit::hours:
        return 3'600'000'000;
    case TimeUnit::days:
        return 86'400'000'000;
    case TimeUnit::weeks:
        return 604'800'000'000;
    default:
        return std::nullopt;
    }
}

// Refuses a moment more than kMaxMicros from the epoch in either direction. The bound itself is
// accepted.
std::optional<DateTime> inRange(DateTime time) {
    const std::int64_t micros = time.time_since_epoch().count();
    if (micros > kMaxMicros || micros < -kMaxMicros) return std::nullopt;
    return time;
}

// The local date-time of `from` with `years` and `months` taken off, carried the calendar way.
std::optional<DateTime> calendarBefore(DateTime from, std::int64_t years, std::int64_t months) {
    // Beyond the accepted range either way; keeps the fields and the conversion from overflowing.
    constexpr std::int64_t kLimit = 280'000;
    // Counts past the limit are refused before the int casts below. 280,000 years is already past
    // the ±100,000,000-day range, which is about 273,800 years.
    if (years > kLimit || months > kLimit * 12) return std::nullopt;
    LocalDateTime local = toLocal(from);
    // Only the year and month fields change. fromLocal is left to normalise a month below 1 or a
    // day past the month's end, so 31 March less one month becomes 31 February, which reads as 2
    // March in 2024.
    local.year -= static_cast<int>(years);
    local.month -= static_cast<int>(months);
    return inRange(fromLocal(local));
}

}  // namespace

std::optional<TimeAgo> parseTimeAgo(std::string_view text) {
    // Trimming and lower-casing first make case and surrounding blanks irrelevant.
    const std::string lowered = toLowerAscii(trimAscii(text));
    if (lowered == "justnow") return TimeAgo{0, TimeUnit::justnow};

    const std::string_view rest(lowered);
    // Three adjacent runs: digits, blanks, then letters. Each run must be non-empty, so "5minutes"
    // and "a day" fail here.
    const std::size_t digitsEnd = spanOf(rest, 0, isAsciiDigit);
    const std::size_t wordStart = spanOf(rest, digitsEnd, isAsciiSpace);
    const std::size_t wordEnd = spanOf(rest, wordStart, isAsciiLetter);
    if (digitsEnd == 0 || wordStart == digitsEnd || wordEnd == wordStart) return std::nullopt;
    // Anything after the unit word must be blanks followed by exactly "ago". Because the text was
    // trimmed, "ago" must end it, and "daysago" or "ago ago" fail.
    if (wordEnd < rest.size()) {
        const std::size_t agoStart = spanOf(rest, wordEnd, isAsciiSpace);
        if (agoStart == wordEnd || rest.substr(agoStart) != "ago") return std::nullopt;
    }

    std::int64_t amount = 0;
    // from_chars reports a digit run too long for int64 as an error, which gives none rather than
    // a wrapped amount.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + digitsEnd, amount);
    if (error != std::errc() || end != rest.data() + digitsEnd) return std::nullopt;
    const std::string_view word = rest.substr(wordStart, wordEnd - wordStart);
    // A letter run missing from the table, such as "fortnights", falls through to none.
    for (const auto& [name, unit] : kUnitWords) {
        if (name == word) return TimeAgo{amount, unit};
    }
    return std::nullopt;
}

std::optional<DateTime> tryTimeAgoToDateTime(const TimeAgo& ago, DateTime from) {
    // A negative amount is refused, so a result is never later than `from`.
    if (ago.amount < 0) return std::nullopt;
    switch (ago.unit) {
    case TimeUnit::justnow:
        return from;
    case TimeUnit::months:
        return calendarBefore(from, 0, ago.amount);
    case TimeUnit::years:
        return calendarBefore(from, ago.amount, 0);
    case TimeUnit::unknown:
        return std::nullopt;
    default:
        break;
    }
    std::int64_t span = 0;
    std::int64_t result = 0;
    // Both the conversion to microseconds and the subtraction are overflow-checked. For example,
    // INT64_MAX weeks fails at the multiply, before inRange is reached.
    if (__builtin_mul_overflow(ago.amount, *microsPerUnit(ago.unit), &span) ||
        __builtin_sub_overflow(from.time_since_epoch().count(), span, &result)) {
        return std::nullopt;
    }
    return inRange(DateTime(microseconds(result)));
}

DateTime timeAgoToDateTime(const TimeAgo& ago, DateTime from) {
    // Checked separately because tryTimeAgoToDateTime answers none both for the unknown unit and
    // for a moment out of range.
    if (ago.unit == TimeUnit::unknown) throw std::invalid_argument("Cannot convert unknown time unit to DateTime.");
    if (auto time = tryTimeAgoToDateTime(ago, from)) return *time;
    throw std::out_of_range("time ago out of range: " + std::to_string(ago.amount) + " " +
                            std::string(enumName(ago.unit)));
}

}  // namespace qz
