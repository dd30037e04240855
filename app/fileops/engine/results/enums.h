// The engine's shared enumerations, each with its value names in declared order. The text form of
// a value is the enumeration's name, a point and the value's name ("PathAction.fdups").
//
// How to add a file action (say "dedup"):
//  1. Here: its value at the end of PathAction and its name at the same place in PathAction's names.
//  2. The action itself in its room under engine/ (a function over a SourceOperator, started through
//     ActionRun like engine/dups/find_duplicates.cpp).
//  3. The desktop's run: one row in kActionRows of engine/desktop/run_path_action.cpp (where it
//     writes, and the call that starts it); the static_assert there names a missing row.
//  4. The command line: cli/commands/dedup_command.{h,cpp} and a line in command_table.cpp (the recipe
//     is in cli/commands/command.h); for command blocks, its name in cli/blocks/block_lines.cpp.
//  5. The desktop: its plugin description in settings/setting_pages/plugin_action_list.cpp (the
//     compiler's warning on an unhandled value leads there; warnings are errors); where it has
//     options of its own, its case in actionOptions of work/command_text/tool_command_lines.cpp.
//  6. Where tests or senders want it by type: its ShortcutActionEvent alias in
//     work/quick_actions/shortcut_event.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qz {

enum class PathAction {
    idle,
    list,
    search,
    fdups,
    unarchive,
    archive,
    mirror,
    rmdir,
    clean,
    wipe,
    decompress,
    compress
};
enum class FormatField { ok, action, type, mime, perm, time, size, extra };
enum class ArchiveType { tgz, tar, zip, tbz, txz };
enum class StatTimeType { changed, modified, accessed };
enum class FileWriteLevel { low, medium, high };
enum class TimeUnit { milliseconds, seconds, minutes, hours, days, weeks, months, years, justnow, unknown };
enum class JobAction { run, pause, stop, delete_ };  // delete_ is named "delete"
enum class JobTime {
    hourly,
    daily,
    weekly,
    monthly,
    yearly,
    midday12t,
    midday13t,
    afternoon15t,
    afternoon16t,
    every1mins,
    every2mins,
    every3mins,
    every5mins,
    expression
};
enum class InputTypeName {
    text,
    password,
    email,
    url,
    tel,
    boolean,
    integer,
    float_,
    float2dp,
    float4dp,
    date,
    time,
    datetime,
    jsonpair,
    other
};  // float_ is named "float"
enum class InputTextError { invalid, empty, none, maxlength, minlength, maxnum, minnum, datalist, validation };

// Per enumeration: its name and its value names in declared order.
template <typename E>
struct EnumTraits;

#define QZ_ENUM_TRAITS(Type, ...)                                                     \
    template <>                                                                       \
    struct EnumTraits<Type> {                                                         \
        static constexpr std::string_view typeName = #Type;                           \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    };

QZ_ENUM_TRAITS(PathAction, "idle", "list", "search", "fdups", "unarchive", "archive", "mirror", "rmdir", "clean",
               "wipe", "decompress", "compress")
QZ_ENUM_TRAITS(FormatField, "ok", "action", "type", "mime", "perm", "time", "size", "extra")
QZ_ENUM_TRAITS(ArchiveType, "tgz", "tar", "zip", "tbz", "txz")
QZ_ENUM_TRAITS(StatTimeType, "changed", "modified", "accessed")
QZ_ENUM_TRAITS(FileWriteLevel, "low", "medium", "high")
QZ_ENUM_TRAITS(TimeUnit, "milliseconds", "seconds", "minutes", "hours", "days", "weeks", "months", "years", "justnow",
               "unknown")
QZ_ENUM_TRAITS(JobAction, "run", "pause", "stop", "delete")
QZ_ENUM_TRAITS(JobTime, "hourly", "daily", "weekly", "monthly", "yearly", "midday12t", "midday13t", "afternoon15t",
               "afternoon16t", "every1mins", "every2mins", "every3mins", "every5mins", "expression")
QZ_ENUM_TRAITS(InputTypeName, "text", "password", "email", "url", "tel", "boolean", "integer", "float", "float2dp",
               "float4dp", "date", "time", "datetime", "jsonpair", "other")
QZ_ENUM_TRAITS(InputTextError, "invalid", "empty", "none", "maxlength", "minlength", "maxnum", "minnum", "datalist",
               "validation")

#undef QZ_ENUM_TRAITS

// The value's name ("fdups").
template <typename E>
constexpr std::string_view enumName(E value) {
    return EnumTraits<E>::names[static_cast<std::size_t>(value)];
}

// The value's text form ("PathAction.fdups").
template <typename E>
std::string enumText(E value) {
    return std::string(EnumTraits<E>::typeName) + "." + std::string(enumName(value));
}

// The value whose name is exactly `name`; none for any other text.
template <typename E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    const auto& names = EnumTraits<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Every value, in declared order.
template <typename E>
constexpr auto enumValues() {
    std::array<E, EnumTraits<E>::names.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
    return values;
}

}  // namespace qz
