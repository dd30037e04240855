// Path texts in two styles, POSIX and Windows: roots, parts, joining, normalising and relative
// paths. These functions only look at text; they never touch the file system. Each takes a style,
// by default the current profile's, so Windows paths can be handled on any system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/profile.h"

namespace qz::path {

// The style of the profile in force.
inline PathStyle currentStyle() { return currentProfile().pathStyle; }

// A path taken apart: its root as written ("", "/", "C:\", "C:", "\\server\share\", "\") and the
// non-empty parts after it, in order ("." and ".." are kept).
struct SplitPath {
    std::string root;
    std::vector<std::string> parts;
};

// True for the style's separators: "/" for POSIX; "\" and "/" for Windows.
bool isSeparator(char c, PathStyle style = currentStyle());

// The style's preferred separator: "/" or "\".
char separatorOf(PathStyle style = currentStyle());

// The root at the start of the path, as written; "" for a relative path.
std::string_view rootPrefix(std::string_view path, PathStyle style = currentStyle());

// True when the path does not depend on a current directory (a Windows "C:x" depends on the
// drive's current directory and is relative; "\x" counts as absolute).
bool isAbsolute(std::string_view path, PathStyle style = currentStyle());

// The root and the non-empty parts of the path; repeated separators are skipped.
SplitPath split(std::string_view path, PathStyle style = currentStyle());

// `base` followed by `child`, with one separator between; a `child` with a root replaces `base`.
std::string join(std::string_view base, std::string_view child, PathStyle style = currentStyle());

// Collapses ".", "..", repeated and trailing separators; Windows paths come out with "\". An empty
// result is ".".
std::string normalize(std::string_view path, PathStyle style = currentStyle());

// The path of `path` seen from `base` (both normalised first; "." when equal). When the two
// cannot be related (different roots, one absolute and one relative, a base climbing above its
// start) the normalised path is returned.
std::string relative(std::string_view path, std::string_view base, PathStyle style = currentStyle());

// True when `path` lies strictly inside `dir` (the comparison ignores case under Windows).
bool isWithin(std::string_view path, std::string_view dir, PathStyle style = currentStyle());

// The last part, trailing separators ignored; the root for a root alone; "" for "".
std::string baseName(std::string_view path, PathStyle style = currentStyle());

// Everything before the last part ("." when there is none, the root when only a root is left).
std::string dirName(std::string_view path, PathStyle style = currentStyle());

// The base name's extension with its point (".txt"); "" when there is none. A leading point
// (".bashrc") does not start an extension.
std::string extension(std::string_view path, PathStyle style = currentStyle());

}  // namespace qz::path
