// One result of a file action for one entry, and the result line printed for it.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/results/entry_stat.h"
#include "engine/results/enums.h"

namespace qz {

struct EntryResult {
    EntryResult(std::string path, EntryStat stat, std::string extra, std::string action, bool ok,
                std::vector<FormatField> fields);

    std::string path;
    EntryStat stat;
    std::string extra;
    std::string action;
    bool ok = false;
    std::vector<FormatField> fields;

    bool shows(FormatField field) const { return m_shown.test(static_cast<std::size_t>(field)); }

private:
    std::bitset<8> m_shown;  // fixed when the result is made
};

// Keeps, in order, the texts that name a FormatField exactly; drops every other text.
std::vector<FormatField> parseFormatFields(const std::vector<std::string>& names);

// The shape of one action's result lines: its name and the fields shown, fixed once for many lines.
class ResultLineFormat {
public:
    ResultLineFormat(std::string action, const std::vector<FormatField>& fields);

    // Appends an entry's result line (without a line break) to `line`.
    void append(std::string& line, std::string_view path, const EntryStat& stat, bool ok, std::string_view extra) const;

private:
    std::string m_action;
    std::bitset<8> m_shown;
};

// The result line: selected fields in the order ok, action, type, perm, size, time, path, mime, extra.
std::string formatResultLine(const EntryResult& result);

std::string formatEntryTime(DateTime time);
std::string formatSize(std::uint64_t bytes);
std::string formatPermissions(std::uint32_t mode);
std::string entryTypeLetter(EntryType type);

}  // namespace qz
