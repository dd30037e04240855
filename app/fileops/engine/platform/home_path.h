// The home directory and the short form of paths under it. Result lines write the home
// directory as the profile's home prefix ("%USERPROFILE%" under Windows, "~" under Linux); both
// "%USERPROFILE%" and "~" are read back as the home directory under every profile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/environment.h"

namespace qz {

// The prefix that stands for the home directory at the start of a path on Windows.
inline constexpr std::string_view kUserProfilePrefix = "%USERPROFILE%";

// The variable HOME, else USERPROFILE, else "".
std::string homeDirectory(const VariableMap& environment = processEnvironment());

// A path that is "%USERPROFILE%" or "~" alone, or either followed by a separator and more, with
// that prefix replaced by `home`; any other path, or an empty `home`, leaves it unchanged.
std::string expandHomePrefix(std::string_view path, std::string_view home);
std::string expandHomePrefix(std::string_view path);

// The expansion of a path that expandHomePrefix changes, in its two parts: the home directory
// (a view of the `home` given), and the rest of the path that follows it, with the separator
// joined in when the home directory does not end with one.
struct HomeExpansion {
    std::string_view home;
    std::string rest;
};
// The parts of expandHomePrefix(path, home); none when it leaves the path unchanged.
std::optional<HomeExpansion> splitHomePrefix(std::string_view path, std::string_view home);
std::optional<HomeExpansion> splitHomePrefix(std::string_view path);

// An absolute path equal to `home`, or inside it, with `home` written as the profile's home
// prefix; other paths (relative ones included), or an empty `home`, leave it unchanged. The
// comparison is exact.
std::string abbreviateHomePath(std::string_view path, std::string_view home);
std::string abbreviateHomePath(std::string_view path);
// The same appended to `out` (result lines build one per entry without a string of their own).
void appendAbbreviatedHomePath(std::string& out, std::string_view path, std::string_view home);
void appendAbbreviatedHomePath(std::string& out, std::string_view path);

}  // namespace qz
