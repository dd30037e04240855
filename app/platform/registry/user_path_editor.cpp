/*
 * Compares and appends PATH entries. Each entry is normalised: trimmed, trailing separators
 * dropped unless they follow a colon, "/" turned into "\" and ASCII letters lowered. addToUserPath
 * writes back only when no entry matches.
 */
#include "platform/registry/user_path_editor.h"

#include <vector>

#include "engine/text/text_scan.h"

namespace qv {
namespace {

std::string_view trimmed(std::string_view entry)
{
    const auto isTrim = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    while (!entry.empty() && isTrim(entry.front()))
        entry.remove_prefix(1);
    while (!entry.empty() && isTrim(entry.back()))
        entry.remove_suffix(1);
    // "C:\" keeps its separator: without it the entry would mean the current folder of drive C.
    while (entry.size() > 1 && (entry.back() == '\\' || entry.back() == '/') && entry[entry.size() - 2] != ':')
        entry.remove_suffix(1);
    return entry;
}

std::string normalised(std::string_view entry)
{
    std::string result;
    for (char c : trimmed(entry))
        result += c == '/' ? '\\' : qz::toLowerAscii(c);
    return result;
}

std::vector<std::string_view> entriesOf(std::string_view value)
{
    return qz::splitAt(value, ';');
}

}  // namespace

bool sameWindowsPathEntry(std::string_view a, std::string_view b)
{
    const std::string left = normalised(a);
    // An empty normalised left side never matches, so empty entries between ";;" are not taken for
    // the directory.
    return !left.empty() && left == normalised(b);
}

UserPathChange addToUserPath(UserEnvironment& environment, const std::string& directory)
{
    std::optional<StoredText> stored = environment.readPath();
    // A user with no Path value gets a new one of the expanding kind.
    StoredText value = stored.value_or(StoredText{{}, true});
    for (std::string_view entry : entriesOf(value.text)) {
        if (sameWindowsPathEntry(entry, directory))
            return UserPathChange::alreadyPresent;
    }
    // For example, "C:\tools" becomes "C:\tools;D:\bin", while "C:\tools;" and "" get no extra
    // separator.
    if (!value.text.empty() && value.text.back() != ';')
        value.text += ';';
    value.text += directory;
    environment.writePath(value);
    environment.announceChange();
    return UserPathChange::added;
}

}  // namespace qv
