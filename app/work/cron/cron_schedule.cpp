// Cron expression parsing.
#include "work/cron/cron_schedule.h"

#include <climits>
#include <optional>
#include <vector>

#include "engine/text/text_scan.h"

namespace qv {

namespace {

// The inclusive bounds of one field and the name used in its error messages; span counts its
// values, so minutes (0 to 59) give 60, which is also the largest step allowed.
struct FieldRange {
    const char* name;
    int low;
    int high;

    int span() const { return high - low + 1; }
};

constexpr FieldRange kSeconds{"second", 0, 59};
constexpr FieldRange kMinutes{"minute", 0, 59};
constexpr FieldRange kHours{"hour", 0, 23};
constexpr FieldRange kDaysOfMonth{"day-of-month", 1, 31};
constexpr FieldRange kMonths{"month", 1, 12};
// The upper bound 7 is accepted so that 7 can be written for Sunday; parseCronExpression folds it
// into bit 0 afterwards.
constexpr FieldRange kDaysOfWeek{"day-of-week", 0, 7};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits at runs of spaces and tabs, so leading, trailing or doubled blanks yield no empty fields:
// "0  5 * * *" gives five fields, and empty text gives none.
std::vector<std::string_view> splitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !isBlank(text[at]))
            ++at;
        if (at > start)
            fields.push_back(text.substr(start, at - start));
    }
    return fields;
}

// A run of digits; one too large for an int reads as INT_MAX, which every range refuses.
std::optional<int> parseNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!qz::isAsciiDigit(c))
            return std::nullopt;
        // Once the value passes (INT_MAX - 9) / 10, the next digit would overflow, so it
        // saturates; INT_MAX stays above that threshold, so later digits keep it there.
        value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (c - '0');
    }
    return value;
}

// Parses one field against its rules; it keeps a view of the whole expression only to quote it in
// errors, so the expression must outlive the parser.
class FieldParser {
public:
    FieldParser(std::string_view expression, const FieldRange& rules) : m_expression(expression), m_rules(rules) {}

    // The values the field matches, indexed by value.
    std::vector<bool> parse(std::string_view field) const
    {
        // Sized high + 1 so that a value indexes its own slot; for day-of-month, slot 0 stays
        // false, and for day-of-week, slot 7 exists.
        std::vector<bool> values(static_cast<std::size_t>(m_rules.high) + 1, false);
        for (const std::string_view item : qz::splitAt(field, ','))
            parseItem(item, values);
        return values;
    }

private:
    // Every refusal ends here by throwing, so number and step return only in-range values.
    [[noreturn]] void fail(std::string_view item, std::string_view reason) const
    {
        throw CronParseError("cron expression \"" + std::string(m_expression) + "\": " + m_rules.name + " item \"" +
                             std::string(item) + "\" " + std::string(reason));
    }

    int number(std::string_view item, std::string_view text) const
    {
        const std::optional<int> value = parseNumber(text);
        if (!value)
            fail(item, "is not *, N or N-M, optionally followed by /S");
        if (*value < m_rules.low || *value > m_rules.high)
            fail(item, "is outside " + std::to_string(m_rules.low) + "-" + std::to_string(m_rules.high));
        return *value;
    }

    int step(std::string_view item, std::string_view text) const
    {
        const std::optional<int> value = parseNumber(text);
        if (!value)
            fail(item, "has a step that is not a number");
        if (*value < 1)
            fail(item, "has a step below 1");
        if (*value > m_rules.span())
            fail(item, "has a step larger than the " + std::string(m_rules.name) + " field's span of " +
                           std::to_string(m_rules.span()));
        return *value;
    }

    void parseItem(std::string_view item, std::vector<bool>& values) const
    {
        std::string_view range = item;
        std::optional<int> every;
        // Only the first '/' splits the item, so in "1/2/3" the step text is "2/3", which fails as
        // not a number.
        if (const std::size_t slash = item.find('/'); slash != std::string_view::npos) {
            range = item.substr(0, slash);
            every = step(item, item.substr(slash + 1));
        }
        int first = m_rules.low;
        int last = m_rules.high;
        if (range != "*") {
            const std::size_t dash = range.find('-');
            // Without a dash, substr(0, npos) takes the whole range; "-5" leaves empty text before
            // the dash, and "1-2-3" leaves "2-3" after it, and both fail in parseNumber.
            first = number(item, range.substr(0, dash));
            if (dash != std::string_view::npos)
                last = number(item, range.substr(dash + 1));
            else if (!every)
                last = first;  // "N/S" runs from N to the field's end
            if (first > last)
                fail(item, "has a range that runs backwards");
        }
        const int by = every.value_or(1);
        // The first value is always set because first <= last; stepping stops before passing last.
        // For example, "10-20/4" sets 10, 14 and 18, then stops because 20 - 18 < 4.
        for (int value = first;; value += by) {
            values[static_cast<std::size_t>(value)] = true;
            if (last - value < by)
                break;
        }
    }

    std::string_view m_expression;
    const FieldRange& m_rules;
};

// Copies the parsed values into a bitset of N, dropping any index at or beyond N; day-of-week uses
// 8 so that 7 survives until it is folded.
template <std::size_t N>
std::bitset<N> parseField(std::string_view expression, const FieldRange& rules, std::string_view field)
{
    const std::vector<bool> values = FieldParser(expression, rules).parse(field);
    std::bitset<N> bits;
    for (std::size_t value = 0; value < N && value < values.size(); ++value)
        bits[value] = values[value];
    return bits;
}

// The most days a month has in any year.
constexpr int kLongestMonth[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A day of the month comes only in months long enough for it; the day of the week, when it is
// restricted too, is an alternative that every month has.
void refuseNeverFiring(std::string_view expression, const CronSchedule& schedule, std::string_view daysField,
                       std::string_view monthsField)
{
    if (schedule.daysOfWeekRestricted)
        return;
    // Accepts as soon as any listed month can hold any listed day; "0 0 30 2 *" finds none, since
    // February's longest is 29, and throws.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= kLongestMonth[month]; ++day) {
            if (schedule.months[static_cast<std::size_t>(month)] && schedule.daysOfMonth[static_cast<std::size_t>(day)])
                return;
        }
    }
    throw CronParseError("cron expression \"" + std::string(expression) + "\": day-of-month \"" +
                         std::string(daysField) + "\" never comes in month \"" + std::string(monthsField) +
                         "\", so it never fires");
}

}  // namespace

CronSchedule parseCronExpression(std::string_view text)
{
    // Trimmed as the job's text check trims, so a line end read with the expression does not count.
    text = qz::trimAscii(text);
    const std::vector<std::string_view> fields = splitFields(text);
    if (fields.size() != 5 && fields.size() != 6) {
        throw CronParseError("cron expression \"" + std::string(text) + "\": " + std::to_string(fields.size()) +
                             " fields, expected 5 (minute hour day-of-month month day-of-week) or 6 (seconds first)");
    }
    // 0 for five fields and 1 for six, offsetting every later field past the seconds.
    const std::size_t first = fields.size() - 5;
    CronSchedule schedule;
    if (first == 1)
        schedule.seconds = parseField<60>(text, kSeconds, fields[0]);
    else
        schedule.seconds.set(0);
    schedule.minutes = parseField<60>(text, kMinutes, fields[first]);
    schedule.hours = parseField<24>(text, kHours, fields[first + 1]);
    schedule.daysOfMonth = parseField<32>(text, kDaysOfMonth, fields[first + 2]);
    schedule.months = parseField<13>(text, kMonths, fields[first + 3]);
    const std::bitset<8> weekdays = parseField<8>(text, kDaysOfWeek, fields[first + 4]);
    for (std::size_t day = 0; day < 7; ++day)
        schedule.daysOfWeek[day] = weekdays[day];
    if (weekdays[7])
        schedule.daysOfWeek.set(0);
    schedule.daysOfMonthRestricted = fields[first + 2].front() != '*';
    schedule.daysOfWeekRestricted = fields[first + 4].front() != '*';
    schedule.wildcardTime = fields[first].front() == '*' || fields[first + 1].front() == '*';
    // Runs after every field has parsed, so a malformed field is reported before a combination
    // that never fires.
    refuseNeverFiring(text, schedule, fields[first + 2], fields[first + 3]);
    return schedule;
}

}  // namespace qv
