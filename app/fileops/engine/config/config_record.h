// The configuration record of one quick action or one scheduled job: the walk's filters, the file
// actions' settings, the job schedule, variables, command and script lines, result fields and
// source paths. It is read from YAML text or from a map, written back to both, and copied with
// changes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/config/config_error.h"
#include "engine/config/config_sections.h"
#include "engine/config/config_value.h"

namespace qz {

// Variables by name, in the order they were written.
using DefineMap = std::vector<std::pair<std::string, std::string>>;

// The fields a copy may replace; a field left empty keeps the record's value.
struct ConfigChanges {
    std::optional<SearchSection> search{};
    std::optional<MirrorSection> mirror{};
    std::optional<UnarchiveSection> unarchive{};
    std::optional<ArchiveSection> archive{};
    std::optional<JobSection> job{};
    std::optional<DefineMap> define{};
    std::optional<std::vector<std::string>> commands{};
    std::optional<std::vector<std::string>> scripts{};
    std::optional<std::vector<std::string>> sources{};
    std::optional<std::vector<std::string>> fields{};
    std::optional<std::vector<std::string>> excludes{};
    std::optional<std::string> pattern{};
    std::optional<std::string> sizeGe{};
    std::optional<std::string> sizeLe{};
    std::optional<std::string> timeGe{};
    std::optional<std::string> timeLe{};
    std::optional<std::string> os{};
    std::optional<std::string> name{};
    std::optional<std::string> description{};
    std::optional<std::string> authors{};
};

struct ConfigRecord {
    SearchSection search;
    MirrorSection mirror{std::string(kDefaultMirrorTarget)};
    UnarchiveSection unarchive{std::string(kDefaultUnarchiveTarget)};
    ArchiveSection archive{std::string(kDefaultArchiveTarget)};
    JobSection job = defaultJobSection(std::string(kDefaultJobLogPath));
    DefineMap define;
    std::vector<std::string> commands;
    std::vector<std::string> scripts;
    std::vector<std::string> sources;
    std::vector<std::string> fields;    // FormatField names of the result line
    std::vector<std::string> excludes;  // glob patterns
    std::string pattern = "**";
    std::string sizeGe;  // a size with unit: B, K, M, G, T or P
    std::string sizeLe;
    std::string timeGe;  // yyyyMMddTHHmmss or yyyyMMdd
    std::string timeLe;
    bool errexit = true;
    std::string os;       // the operating system the configuration is for
    std::string ver;      // the configuration's own version
    std::string version;  // the format version, written as "1.0.0"
    std::string name;
    std::string description;
    std::string authors;

    // The record of a YAML text that holds one mapping; `sourceAddress` (the file's address)
    // labels the errors. Throws ConfigError on text that does not parse or values of the wrong kind.
    static ConfigRecord fromYaml(std::string_view text, std::string_view sourceAddress = {});

    // The record of a text-keyed map, with the defaults for whatever it lacks. Throws ConfigError
    // for a top-level value, target or log path of the wrong kind.
    static ConfigRecord fromMap(const ConfigMap& map);

    // The record as an ordered map without its empty top-level values. Fills an empty os (the
    // running system's name), ver ("0.0.1") and version ("1.0.0") in the record itself.
    ConfigMap toMap();

    // The YAML text of toMap, the four size and time bounds under their alias keys at the end.
    std::string toYaml();

    // A copy with the given fields replaced; errexit, ver and version always stay the record's.
    ConfigRecord copyWith(const ConfigChanges& changes) const;

    // Replaces the given fields in this record; errexit, ver and version stay.
    void updateFields(const ConfigChanges& changes);

    bool operator==(const ConfigRecord&) const = default;
};

// The field names that have a second YAML key, each with that key: sizeGe with "size_ge", and so
// on for sizeLe, timeGe and timeLe.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> configKeyAliases = {{
    {"sizeGe", "size_ge"},
    {"sizeLe", "size_le"},
    {"timeGe", "time_ge"},
    {"timeLe", "time_le"},
}};

// True when the text contains "Windows" or equals "windows".
bool isWindowsOs(std::string_view os);

// True when the text names the operating system of the current platform profile: isWindowsOs on
// Windows, elsewhere the same rule with that system's name ("linux", or a text containing "Linux").
bool isCurrentOs(std::string_view os);

}  // namespace qz
