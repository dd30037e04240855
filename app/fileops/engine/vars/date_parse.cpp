// ISO 8601 date-time texts.
#include "engine/vars/date_parse.h"

#include <chrono>

#include "engine/text/text_scan.h"

namespace qz {

namespace {

using std::chrono::microseconds;

constexpr std::int64_t kMaxMicros = 8'640'000'000'000'000'000;
constexpr int kMaxYear = 280'000;

struct Fields {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    bool utc = false;
    int offsetMinutes = 0;  // east of UTC
};

// A cursor over the text; every read either advances or leaves it where it was.
class Scanner {
public:
    Scanner(std::string_view text, std::size_t at) : m_text(text), m_at(at) {}

    bool atEnd() const { return m_at == m_text.size(); }
    bool peekIs(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }
    bool skip(char c) {
        if (!peekIs(c)) return false;
        ++m_at;
        return true;
    }
    bool skipAnyOf(std::string_view chars) {
        if (m_at >= m_text.size() || chars.find(m_text[m_at]) == std::string_view::npos) return false;
        ++m_at;
        return true;
    }
    // Exactly two digits.
    bool twoDigits(int& value) {
        if (m_at + 2 > m_text.size() || !isAsciiDigit(m_text[m_at]) || !isAsciiDigit(m_text[m_at + 1])) return false;
        value = (m_text[m_at] - '0') * 10 + (m_text[m_at + 1] - '0');
        m_at += 2;
        return true;
    }
    // One or more digits read as a fraction of a second, to the microsecond.
    bool fraction(int& micros) {
        const std::size_t end = spanOf(m_text, m_at, isAsciiDigit);
        if (end == m_at) return false;
        micros = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            micros = micros * 10 + (m_at + i < end ? m_text[m_at + i] - '0' : 0);
        }
        m_at = end;
        return true;
    }
    // ":" is optional before the next two digits; only taken together with them.
    bool optionalColonTwoDigits(int& value) {
        const std::size_t start = m_at;
        skip(':');
        if (twoDigits(value)) return true;
        m_at = start;
        return false;
    }

private:
    std::string_view m_text;
    std::size_t m_at;
};

// The zone: "Z", "z", "+hh", "+hhmm", "+hh:mm" (or "-"), each after an optional blank.
bool readZone(Scanner& scan, Fields& fields) {
    Scanner attempt = scan;
    attempt.skip(' ');
    if (attempt.skipAnyOf("zZ")) {
        fields.utc = true;
        scan = attempt;
        return true;
    }
    const bool negative = attempt.peekIs('-');
    if (!attempt.skipAnyOf("+-")) return false;
    int hours = 0;
    int minutes = 0;
    if (!attempt.twoDigits(hours)) return false;
    attempt.optionalColonTwoDigits(minutes);
    fields.utc = true;
    fields.offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
    scan = attempt;
    return true;
}

// Everything after the year.
bool readRest(Scanner scan, Fields& fields) {
    scan.skip('-');
    if (!scan.twoDigits(fields.month)) return false;
    scan.skip('-');
    if (!scan.twoDigits(fields.day)) return false;
    if (scan.skipAnyOf(" T")) {
        if (!scan.twoDigits(fields.hour)) return false;
        if (scan.optionalColonTwoDigits(fields.minute) && scan.optionalColonTwoDigits(fields.second) &&
            scan.skipAnyOf(".,") && !scan.fraction(fields.microsecond)) {
            return false;
        }
        readZone(scan, fields);
    }
    return scan.atEnd();
}

std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // Carry months outside 1 to 12 into the year first; days then count on from the 1st.
    year += (month - 1) / 12;
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --year;
    }
    const std::chrono::sys_days first{std::chrono::year(static_cast<int>(year)) / (m + 1) / 1};
    return first.time_since_epoch().count() + (day - 1);
}

std::optional<DateTime> toDateTime(const Fields& f) {
    std::int64_t micros = 0;
    if (f.utc) {
        const std::int64_t seconds = daysFromCivil(f.year, f.month, f.day) * 86'400 + f.hour * 3'600LL +
                                     (f.minute - f.offsetMinutes) * 60LL + f.second;
        micros = seconds * 1'000'000 + f.microsecond;
    } else {
        micros = fromLocal(LocalDateTime{f.year, f.month, f.day, f.hour, f.minute, f.second, f.microsecond})
                     .time_since_epoch()
                     .count();
    }
    if (micros > kMaxMicros || micros < -kMaxMicros) return std::nullopt;
    return DateTime(microseconds(micros));
}

}  // namespace

std::optional<DateTime> parseIsoDateTime(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        at = 1;
    }
    const std::size_t digitsEnd = spanOf(text, at, isAsciiDigit);
    // The year takes as many digits as it can (up to 6) while the rest still reads.
    for (std::size_t yearDigits = std::min<std::size_t>(6, digitsEnd - at); yearDigits >= 4; --yearDigits) {
        Fields fields;
        for (std::size_t i = at; i < at + yearDigits; ++i) fields.year = fields.year * 10 + (text[i] - '0');
        if (negative) fields.year = -fields.year;
        if (!readRest(Scanner(text, at + yearDigits), fields)) continue;
        // Years this far out lie outside the accepted range; stopping here keeps the arithmetic
        // from overflowing.
        if (fields.year > kMaxYear || fields.year < -kMaxYear) return std::nullopt;
        return toDateTime(fields);
    }
    return std::nullopt;
}

}  // namespace qz
