// The home directory and its prefix in paths.
#include "engine/platform/home_path.h"

#include "engine/platform/path.h"
#include "engine/platform/profile.h"

namespace qz {

namespace {

// Appends what follows `home` when the rest of a path after the separator that followed the
// prefix is joined to it: a separator unless `home` ends with one, and the rest.
void appendJoinedRest(std::string& out, std::string_view home, std::string_view rest) {
    if (rest.empty()) return;
    const PathStyle style = path::currentStyle();
    if (home.empty() || !path::isSeparator(home.back(), style)) out += path::separatorOf(style);
    out += rest;
}

// Appends `home` and the rest of a path after the separator that followed the prefix.
void appendHomeJoined(std::string& out, std::string_view home, std::string_view rest) {
    out += home;
    appendJoinedRest(out, home, rest);
}

// The rest after `prefix` when the path is the prefix alone ("" rest) or the prefix and a separator.
bool stripPrefix(std::string_view path, std::string_view prefix, std::string_view& rest) {
    if (path.substr(0, prefix.size()) != prefix) return false;
    if (path.size() == prefix.size()) {
        rest = {};
        return true;
    }
    if (!path::isSeparator(path[prefix.size()], path::currentStyle())) return false;
    rest = path.substr(prefix.size() + 1);
    return true;
}

// The home directory of the environment copy; it never changes, so it is worked out once
// (result lines ask for it once per entry).
const std::string& processHome() {
    static const std::string home = homeDirectory(processEnvironment());
    return home;
}

}  // namespace

std::string homeDirectory(const VariableMap& environment) {
    for (const char* name : {"HOME", "USERPROFILE"}) {
        const auto found = environment.find(name);
        if (found != environment.end() && !found->second.empty()) return found->second;
    }
    return {};
}

std::optional<HomeExpansion> splitHomePrefix(std::string_view path, std::string_view home) {
    if (home.empty()) return std::nullopt;
    std::string_view rest;
    if (!stripPrefix(path, kUserProfilePrefix, rest) && !stripPrefix(path, "~", rest)) return std::nullopt;
    HomeExpansion split{home, {}};
    appendJoinedRest(split.rest, home, rest);
    return split;
}

std::optional<HomeExpansion> splitHomePrefix(std::string_view path) { return splitHomePrefix(path, processHome()); }

std::string expandHomePrefix(std::string_view path, std::string_view home) {
    const std::optional<HomeExpansion> split = splitHomePrefix(path, home);
    return split ? std::string(split->home) + split->rest : std::string(path);
}

std::string expandHomePrefix(std::string_view path) { return expandHomePrefix(path, processHome()); }

void appendAbbreviatedHomePath(std::string& out, std::string_view path, std::string_view home) {
    const PathStyle style = path::currentStyle();
    std::string_view rest;
    if (home.empty() || !path::isAbsolute(path, style)) {
        out += path;
    } else if (stripPrefix(path, home, rest)) {
        appendHomeJoined(out, currentProfile().homePrefix, rest);
    } else if (home.size() >= 2 && path::isSeparator(home.back(), style) &&
               stripPrefix(path, home.substr(0, home.size() - 1), rest)) {
        // A home written with a trailing separator ("/home/ana/") still names the same directory.
        appendHomeJoined(out, currentProfile().homePrefix, rest);
    } else {
        out += path;
    }
}

void appendAbbreviatedHomePath(std::string& out, std::string_view path) {
    appendAbbreviatedHomePath(out, path, processHome());
}

std::string abbreviateHomePath(std::string_view path, std::string_view home) {
    std::string result;
    appendAbbreviatedHomePath(result, path, home);
    return result;
}

std::string abbreviateHomePath(std::string_view path) { return abbreviateHomePath(path, processHome()); }

}  // namespace qz
