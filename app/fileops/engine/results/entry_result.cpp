// The result record and the fields of its line.
#include "engine/results/entry_result.h"

#include <array>
#include <cstdio>

#include "engine/platform/home_path.h"
#include "engine/results/mime_type.h"

namespace qz {

namespace {

// Indexed by month - 1, so month must be 1 to 12.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A file older than this shows its year instead of its clock time.
constexpr std::chrono::seconds kRecentSpan{15'552'000};  // 180 days

// Right-aligns text in width columns; longer text is kept whole and widens the line.
void appendPadded(std::string& line, std::string_view text, std::size_t width) {
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += text;
}

}  // namespace

EntryResult::EntryResult(std::string path_, EntryStat stat_, std::string extra_, std::string action_, bool ok_,
                         std::vector<FormatField> fields_)
    : path(std::move(path_)),
      stat(stat_),
      extra(std::move(extra_)),
      action(std::move(action_)),
      ok(ok_),
      fields(std::move(fields_)) {
    // Marks each listed field in a bitset, so the order and any duplicates in fields do not affect
    // the line.
    for (FormatField field : fields) m_shown.set(static_cast<std::size_t>(field));
}

std::vector<FormatField> parseFormatFields(const std::vector<std::string>& names) {
    std::vector<FormatField> fields;
    for (const std::string& name : names) {
        // Names that are not fields are dropped without an error.
        if (const auto field = enumFromName<FormatField>(name)) fields.push_back(*field);
    }
    return fields;
}

ResultLineFormat::ResultLineFormat(std::string action, const std::vector<FormatField>& fields)
    : m_action(std::move(action)) {
    for (FormatField field : fields) m_shown.set(static_cast<std::size_t>(field));
}

void ResultLineFormat::append(std::string& line, std::string_view path, const EntryStat& stat, bool ok,
                              std::string_view extra) const {
    const auto shows = [this](FormatField field) { return m_shown.test(static_cast<std::size_t>(field)); };
    const std::size_t start = line.size();
    // Adds a blank only once something follows the line's starting point, so the first field shown
    // gets no leading blank.
    const auto separate = [&line, start] {
        if (line.size() != start) line += ' ';
    };
    // Fields are joined by single blanks; with no field selected the line is the path alone.
    if (shows(FormatField::ok)) line += ok ? '1' : '0';
    if (shows(FormatField::action)) {
        separate();
        // "wipe" is padded to "   wipe"; after ok this gives "1    wipe".
        appendPadded(line, m_action, 7);
    }
    if (shows(FormatField::type)) {
        separate();
        line += entryTypeLetter(stat.type);
    }
    if (shows(FormatField::perm)) {
        separate();
        line += formatPermissions(stat.mode);
    }
    if (shows(FormatField::size)) {
        separate();
        appendPadded(line, formatSize(stat.size), 6);
    }
    if (shows(FormatField::time)) {
        separate();
        line += formatEntryTime(stat.modified);
    }
    // The path is always written, even when no field is selected.
    separate();
    appendAbbreviatedHomePath(line, path);
    // mime and extra are added after the path with their own blank.
    if (shows(FormatField::mime)) {
        line += ' ';
        line += mimeTypeForPath(path);
    }
    if (shows(FormatField::extra)) {
        line += ' ';
        line += extra;
    }
}

std::string formatResultLine(const EntryResult& result) {
    std::string line;
    line.reserve(result.path.size() + 64);
    ResultLineFormat(result.action, result.fields).append(line, result.path, result.stat, result.ok, result.extra);
    return line;
}

std::string formatEntryTime(DateTime time) {
    const LocalDateTime local = toLocal(time);
    const char* month = kMonths[static_cast<std::size_t>(local.month - 1)];
    char text[32];
    // Times within 180 days, and future times, show the clock; older ones show the year. "%-5d"
    // pads the year, so "Mar 05 13:45" and "Mar 05 2023 " are both twelve characters.
    if (time > now() - kRecentSpan) {
        std::snprintf(text, sizeof text, "%s %02d %02d:%02d", month, local.day, local.hour, local.minute);
    } else {
        std::snprintf(text, sizeof text, "%s %02d %-5d", month, local.day, local.year);
    }
    return text;
}

// 1536 gives "1.5K", 1048576 gives "1.0M", and 1023 gives "1023B".
std::string formatSize(std::uint64_t bytes) {
    static constexpr std::array<char, 5> kUnits = {'K', 'M', 'G', 'T', 'P'};
    if (bytes < 1024) return std::to_string(bytes) + "B";
    std::size_t unit = 0;
    std::uint64_t scale = 1024;
    // Stops at P, so even larger sizes are still shown in P.
    while (unit + 1 < kUnits.size() && bytes >= scale * 1024) {
        scale *= 1024;
        ++unit;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.1f%c", static_cast<double>(bytes) / static_cast<double>(scale), kUnits[unit]);
    return text;
}

// The setuid, setgid and sticky bits come first, followed by the three rwx triplets; 0755 gives
// "___ rwxr-xr-x", which is the thirteen characters reserved.
std::string formatPermissions(std::uint32_t mode) {
    static constexpr std::array<const char*, 8> kTriplets = {"---", "--x", "-w-", "-wx", "r--", "r-x", "rw-", "rwx"};
    std::string text;
    text.reserve(13);
    text += (mode & 04000U) != 0 ? 's' : '_';
    text += (mode & 02000U) != 0 ? 'g' : '_';
    text += (mode & 01000U) != 0 ? 't' : '_';
    text += ' ';
    text += kTriplets[(mode >> 6) & 7U];
    text += kTriplets[(mode >> 3) & 7U];
    text += kTriplets[mode & 7U];
    return text;
}

std::string entryTypeLetter(EntryType type) {
    switch (type) {
    case EntryType::file:
        return "f";
    case EntryType::directory:
        return "d";
    case EntryType::link:
        return "l";
    case EntryType::unixDomainSock:
        return "s";
    case EntryType::pipe:
        return "p";
    case EntryType::notFound:
        return "n";
    case EntryType::other:
        return "?";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace qz
