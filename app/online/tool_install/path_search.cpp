/*
 * Implements the PATH lookup. The host rules pick the list separator and, on Windows, the PATHEXT
 * extensions. findOnPath walks the split PATH entries in order and tries the names candidateNames
 * gives in each one. Without extensions a candidate must be a regular file with some execute bit;
 * with extensions any regular file qualifies. Matches are collected in PATH order, each path once.
 */
#include "online/tool_install/path_search.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/text/text_scan.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string upper(std::string_view text)
{
    std::string result(text);
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool isRegularFile(const fs::path& candidate)
{
    std::error_code error;
    // A missing or unreadable path gives false instead of throwing.
    return fs::is_regular_file(candidate, error);
}

bool isExecutableFile(const fs::path& candidate)
{
    std::error_code error;
    const fs::file_status status = fs::status(candidate, error);
    if (error || !fs::is_regular_file(status))
        return false;
    // Any one of the owner, group or other execute bits is enough, whoever the current user is.
    const fs::perms any = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (status.permissions() & any) != fs::perms::none;
}

// The names to try in one directory: with extensions, the name itself only when it already ends in
// one of them, then the name with each extension.
std::vector<std::string> candidateNames(std::string_view name, const PathSearchRules& rules)
{
    if (rules.extensions.empty())
        return {std::string(name)};
    std::vector<std::string> names;
    const std::string upperName = upper(name);
    for (const std::string& extension : rules.extensions) {
        // Case-blind, and only for a name longer than the extension. "tool.exe" gives "tool.exe",
        // "tool.exe.COM", "tool.exe.EXE" and so on, while a bare ".EXE" is never kept as it is.
        if (upperName.size() > extension.size() && upperName.ends_with(upper(extension))) {
            names.emplace_back(name);
            // Stops at the first matching extension so the plain name is listed once.
            break;
        }
    }
    for (const std::string& extension : rules.extensions)
        names.push_back(std::string(name) + extension);
    return names;
}

}  // namespace

std::string variableValue(const qz::VariableMap& environment, std::string_view name)
{
#ifdef _WIN32
    // Linear scan in map order; the first key equal without case wins.
    const std::string wanted = upper(name);
    for (const auto& [key, value] : environment) {
        if (upper(key) == wanted)
            return value;
    }
    return {};
#else
    const auto found = environment.find(std::string(name));
    return found == environment.end() ? std::string() : found->second;
#endif
}

PathSearchRules hostSearchRules(const qz::VariableMap& environment)
{
#ifdef _WIN32
    std::string pathext = variableValue(environment, "PATHEXT");
    // The default list is used both when PATHEXT is missing and when it is set but empty.
    if (pathext.empty())
        pathext = ".COM;.EXE;.BAT;.CMD";
    // Empty pieces are dropped, so ";.EXE;;" yields just ".EXE".
    return {';', splitPathList(pathext, ';')};
#else
    (void)environment;
    return {':', {}};
#endif
}

std::vector<std::string> splitPathList(std::string_view value, char separator)
{
    std::vector<std::string> entries;
    for (const std::string_view entry : qz::splitAt(value, separator)) {
        if (!entry.empty())
            entries.emplace_back(entry);
    }
    return entries;
}

std::vector<fs::path> findOnPath(std::string_view name, std::string_view pathValue, const PathSearchRules& rules)
{
    std::vector<fs::path> matches;
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos)
        return matches;
    for (const std::string& entry : splitPathList(pathValue, rules.listSeparator)) {
        for (const std::string& candidateName : candidateNames(name, rules)) {
            const fs::path candidate = fs::path(entry) / candidateName;
            const bool usable = rules.extensions.empty() ? isExecutableFile(candidate) : isRegularFile(candidate);
            // Duplicates are compared as path text, so a directory listed twice in PATH gives one
            // match.
            if (usable && std::find(matches.begin(), matches.end(), candidate) == matches.end())
                matches.push_back(candidate);
        }
    }
    return matches;
}

}  // namespace qv
