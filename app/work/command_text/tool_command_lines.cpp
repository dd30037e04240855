// Building the qz command line of each source of a quick action.
#include "work/command_text/tool_command_lines.h"

#include "engine/archive/archive_names.h"
#include "engine/mirror/source_path_tail.h"
#include "engine/platform/home_path.h"
#include "work/command_text/option_parts.h"
#include "work/command_text/quoted_value.h"

namespace qv {

namespace {

using qz::PathAction;

// The target, its home part shortened to "~", with the last `tail` parts of the source below it as
// the desktop's run places them.
std::string targetWithTail(std::string_view target, std::string_view source, int tail, std::string_view home)
{
    // The home prefix is shortened in the target alone, before the tail is added. The tests show
    // tail 0 keeping "/m", tail 1 giving "/m/photos" and tail 2 giving "/m/data/photos" for source
    // "/data/photos".
    return qz::targetWithSourceTail(qz::abbreviateHomePath(target, home), source, tail, qz::RootTail::replacesTarget);
}

std::string searchOptions(const qz::SearchSection& search)
{
    // Without an expression nothing is written, not even a set replacement.
    if (search.regexp.empty())
        return {};
    // quotedValue keeps a value one shell word even when it holds blanks or quotes.
    std::string options = " --regexp=" + quotedValue(search.regexp);
    if (!search.replace.empty())
        options += " --replace=" + quotedValue(search.replace);
    if (search.rei)
        options += " --rei";
    if (search.reu)
        options += " --reu";
    if (search.res)
        options += " --res";
    return options;
}

std::string directoryTargetOptions(const std::string& target, bool relative)
{
    // The trailing blank is part of the exact output; with it, lines end "  -v" or "
    // --no-relative  -v".
    std::string options = " --target=" + quotedValue(target) + " ";
    if (!relative)
        options += " --no-relative ";
    return options;
}

// The action's own options; `target` receives the final target of the actions that have one.
std::string actionOptions(PathAction action, const std::string& source, const qz::ConfigRecord& record,
                          std::string_view home, std::string& target)
{
    // Any action not listed (list, idle and others) falls to default and gets no options. `target`
    // then stays empty, so only the source is searched for defines.
    switch (action) {
    case PathAction::search:
        return searchOptions(record.search);
    case PathAction::mirror:
        // `target` is handed back so commandLine can also match defines against the final target.
        target = targetWithTail(record.mirror.target, source, record.mirror.tail, home);
        return directoryTargetOptions(target, record.mirror.relative);
    case PathAction::unarchive:
    case PathAction::decompress:
        target = targetWithTail(record.unarchive.target, source, record.unarchive.tail, home);
        return directoryTargetOptions(target, record.unarchive.relative);
    case PathAction::archive:
    case PathAction::compress: {
        const qz::ArchiveSection& archive = record.archive;
        // A type name that is not an ArchiveType, such as "rar", becomes tgz.
        const qz::ArchiveType type = qz::enumFromName<qz::ArchiveType>(archive.type).value_or(qz::ArchiveType::tgz);
        // The file name and extension come from archiveTargetFor: "/out" with source
        // "/data/photos" gives "/out/photos.tgz". --type writes the type it returns.
        const qz::ArchiveTarget named =
            qz::archiveTargetFor(targetWithTail(archive.target, source, archive.tail, home), type);
        target = named.file;
        // qz's archive command takes no password (dropsArchivePassword).
        std::string options = " --target=" + quotedValue(target) + " --type=" + std::string(qz::enumName(named.type));
        if (!archive.relative)
            options += " --no-relative ";
        return options;
    }
    default:
        return {};
    }
}

// "name=value" for each define whose name occurs in `text`, in the record's order.
void appendDefinesIn(const std::string& text, const qz::DefineMap& define, std::vector<std::string>& found)
{
    for (const auto& [name, value] : define) {
        // This is a plain substring test, so a name also matches inside a longer word.
        if (text.find(name) != std::string::npos)
            found.push_back(name + "=" + value);
    }
}

std::string commandLine(PathAction action, const std::string& source, const qz::ConfigRecord& record,
                        std::string_view home)
{
    // The blank after the pattern is kept even when excludes follow directly.
    std::string line = "qz " + std::string(qz::enumName(action)) + " --pattern=" + quotedValue(record.pattern) + " ";
    const std::string excludes = joinedTexts(record.excludes, ",");
    if (!excludes.empty())
        line += "--excludes=" + quotedValue(excludes);
    // Only the shown source is abbreviated; defines are matched against the unabbreviated source.
    line += " --source=" + quotedValue(qz::abbreviateHomePath(source, home));
    const std::string fields = joinedTexts(record.fields, ",");
    // The tests show empty fields and bounds written as nothing.
    line += optionalOptions({{" --fields=", fields},
                             {" --size_ge=", record.sizeGe},
                             {" --size_le=", record.sizeLe},
                             {" --time_ge=", record.timeGe},
                             {" --time_le=", record.timeLe}});

    std::string target;
    line += actionOptions(action, source, record, home, target);

    std::vector<std::string> defines;
    // Source matches come first, then target matches, with no removal of duplicates.
    appendDefinesIn(source, record.define, defines);
    if (!target.empty())
        appendDefinesIn(target, record.define, defines);
    if (!defines.empty())
        line += " --define=" + quotedValue(joinedTexts(defines, ","));
    line += " -v";
    return line;
}

}  // namespace

std::vector<std::string> buildToolCommandLines(PathAction action, const std::vector<std::string>& sources,
                                               const qz::ConfigRecord& record, std::string_view home)
{
    std::vector<std::string> lines;
    // There is one line per source, in the order of `sources`.
    lines.reserve(sources.size());
    for (const std::string& source : sources)
        lines.push_back(commandLine(action, source, record, home));
    return lines;
}

std::string commandLineHome(const qz::VariableMap& runEnvironment, std::string_view loginHome)
{
    std::string home = qz::homeDirectory(runEnvironment);
    // Any home other than the login home gives "", so lines show absolute paths rather than a "~"
    // that would point elsewhere.
    return home == loginHome ? home : std::string();
}

bool dropsArchivePassword(PathAction action, const qz::ConfigRecord& record)
{
    return (action == PathAction::archive || action == PathAction::compress) && !record.archive.password.empty();
}

}  // namespace qv
