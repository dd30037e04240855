// The sections of a configuration record: the settings of the search, mirror, unarchive and
// archive actions and of a job's schedule. Each field is written under its own name as YAML key.
#pragma once

#include <string>
#include <string_view>

#include "engine/results/enums.h"

namespace qz {

// Where a section's target, or a job's log path, lies when the configuration names none.
inline constexpr std::string_view kDefaultMirrorTarget = "~/Documents/Quarvello/mirror";
inline constexpr std::string_view kDefaultUnarchiveTarget = "~/Documents/Quarvello/unarchive";
inline constexpr std::string_view kDefaultArchiveTarget = "~/Documents/Quarvello/archive";
inline constexpr std::string_view kDefaultJobLogPath = "~/Documents/Quarvello/joblogs";

struct SearchSection {
    std::string regexp{};
    std::string replace{};
    bool linebyline = true;
    bool rei = false;  // case-insensitive
    bool reu = false;  // unicode
    bool res = false;  // dot matches line ends
    bool rem = false;  // multi-line
    bool operator==(const SearchSection&) const = default;
};

// `relative`: the source's relative directory is used under the target; `tail`: how many trailing
// parts of the source path (1 to 3) are put under the target.
struct MirrorSection {
    std::string target{};
    bool relative = true;
    int tail = 1;
    bool operator==(const MirrorSection&) const = default;
};

struct UnarchiveSection {
    std::string target{};
    bool relative = true;
    int tail = 1;
    bool restricted = true;
    bool operator==(const UnarchiveSection&) const = default;
};

struct ArchiveSection {
    std::string target{};
    bool relative = true;
    int tail = 1;
    std::string type = "tgz";  // an ArchiveType name
    std::string password{};    // kept as the user wrote it
    bool operator==(const ArchiveSection&) const = default;
};

struct JobSection {
    std::string action = "stop";  // a JobAction name
    std::string time = "daily";   // a JobTime name
    std::string expression{};     // the cron expression the scheduler uses
    bool runonce = false;
    std::string logpath{};
    bool operator==(const JobSection&) const = default;
};

// The schedule text of a JobTime preset ("0 0 * * *" for daily); "" for expression, which has none.
std::string_view jobTimeExpression(JobTime time);

// True when `text`, trimmed, splits at single blanks into at least five parts and holds only
// "*", "/", "-", ",", blanks and digits (no month or day names, no "?", "L" or "#").
bool isCronExpressionText(std::string_view text);

// Action "stop", time "daily" with its expression, runonce off, and the given log path.
JobSection defaultJobSection(std::string logpath);

}  // namespace qz
