// The home page's preview line.
#include "work/command_text/command_line_preview.h"

#include "engine/platform/home_path.h"
#include "work/command_text/option_parts.h"
#include "work/command_text/quoted_value.h"

namespace qv {

namespace {

// The record's first source wins over the control's. For example, record sources {"/r1","/r2"}
// with sources {"/data"} give "/r1". With neither, the result is empty and the caller leaves out
// --source entirely.
std::string previewSource(const qz::ConfigRecord& record, const std::vector<std::string>& sources,
                          std::string_view home)
{
    if (!record.sources.empty())
        return qz::abbreviateHomePath(record.sources.front(), home);
    if (!sources.empty())
        return qz::abbreviateHomePath(sources.front(), home);
    return {};
}

// No expression means no search options at all, so a replacement or flags set without an
// expression never reach the line.
std::string searchPart(const qz::SearchSection& search)
{
    if (search.regexp.empty())
        return {};
    // The blank after the expression's quote is the separator of the replacement's option.
    std::string part = " --regexp=" + quotedValue(search.regexp) + " ";
    // The replacement comes straight after the blank left above. Without one, that blank remains
    // and each flag adds its own, so "a" with rei gives `--regexp="a"  --rei`.
    if (!search.replace.empty())
        part += "--replace=" + quotedValue(search.replace);
    if (search.rei)
        part += " --rei";
    if (search.res)
        part += " --res";
    if (search.reu)
        part += " --reu";
    return part;
}

}  // namespace

std::string commandLinePreview(const qz::ConfigRecord& record, const std::vector<std::string>& sources,
                               std::string_view home)
{
    // The blank written after the action and the leading blank of each option give two blanks, "qz
    // list  --source=...". A record with no source and no pattern yields just "qz list ".
    std::string line = "qz ";
    line += record.search.regexp.empty() ? "list" : "search";
    line += " ";
    const std::string source = previewSource(record, sources, home);
    if (!source.empty())
        line += " --source=" + quotedValue(source);
    if (!record.pattern.empty())
        line += " --pattern=" + quotedValue(record.pattern);
    const std::string excludes = joinedTexts(record.excludes, ",");
    if (!excludes.empty())
        line += " --excludes=" + quotedValue(excludes);
    // The preview writes the time bounds before the size bounds, while filterOptions uses the
    // other order. Values are bare unless they hold a blank or a quote.
    line += optionalOptions({{" --time_ge=", record.timeGe},
                             {" --time_le=", record.timeLe},
                             {" --size_ge=", record.sizeGe},
                             {" --size_le=", record.sizeLe}});
    line += searchPart(record.search);
    const std::string fields = joinedTexts(record.fields, ",");
    // Going through optionalOptions means an empty field list adds nothing, and "ok,size" stays
    // unquoted.
    line += optionalOptions({{" --fields=", fields}});
    return line;
}

}  // namespace qv
