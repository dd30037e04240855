// Path texts in two styles.
#include "engine/platform/path.h"

#include <algorithm>
#include <cctype>

#include "engine/text/text_scan.h"

namespace qz::path {

namespace {

bool isDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The end of the run of non-separator characters starting at `from`.
std::size_t partEnd(std::string_view path, std::size_t from, PathStyle style) {
    while (from < path.size() && !isSeparator(path[from], style)) ++from;
    return from;
}

// The UNC root "\\server\share" (with its separator when there is one), or 0 when the path
// does not start with one.
std::size_t uncRootLength(std::string_view path) {
    const PathStyle style = PathStyle::windows;
    // The root needs two separators, a server name, one more separator and a share name, so it has
    // at least five characters, as in "\\a\b". "\\srv\share\x" gives 12, counting the separator
    // after the share, and "\\srv\share" gives 10.
    if (path.size() < 5 || !isSeparator(path[0], style) || !isSeparator(path[1], style)) return 0;
    const std::size_t serverEnd = partEnd(path, 2, style);
    // A server part that runs to the end of the path, as in "\\srv", is not a UNC root.
    if (serverEnd == 2 || serverEnd >= path.size()) return 0;
    const std::size_t shareEnd = partEnd(path, serverEnd + 1, style);
    if (shareEnd == serverEnd + 1) return 0;
    return shareEnd < path.size() ? shareEnd + 1 : shareEnd;
}

// The root in its written-out form: Windows separators become "\" and a UNC root ends with one.
std::string normalizedRoot(std::string_view root, PathStyle style) {
    // On POSIX any root is "/". On Windows "//srv/share" becomes "\\srv\share\" and "C:/" becomes
    // "C:\", while the drive letter keeps its case; partsEqual compares roots without regard to
    // case.
    if (style == PathStyle::posix) return root.empty() ? std::string() : std::string("/");
    std::string result(root);
    std::replace(result.begin(), result.end(), '/', '\\');
    if (result.size() > 2 && result[0] == '\\' && result[1] == '\\' && result.back() != '\\') result += '\\';
    return result;
}

bool partsEqual(std::string_view a, std::string_view b, PathStyle style) {
    if (style == PathStyle::posix) return a == b;
    return equalsIgnoringCase(a, b);
}

// Any root but a bare Windows drive ("C:") is fixed, so ".." cannot climb above it.
bool rootIsAnchored(std::string_view root, PathStyle style) {
    if (root.empty()) return false;
    // So "C:foo" keeps a leading "..", while "/", "\", "C:\" and UNC roots drop it.
    return style == PathStyle::posix || !(root.size() == 2 && root[1] == ':');
}

std::string joinParts(std::string root, const std::vector<std::string>& parts, std::size_t from, std::size_t to,
                      PathStyle style) {
    for (std::size_t i = from; i < to; ++i) {
        // No separator goes between the root and the first part: the roots passed in either end
        // with one or, like "C:", would change meaning with one added.
        if (i > from) root += separatorOf(style);
        root += parts[i];
    }
    return root;
}

// The normalised parts: no ".", and ".." only at the start of a path that can climb.
std::vector<std::string> normalizedParts(const SplitPath& split, PathStyle style) {
    std::vector<std::string> parts;
    const bool anchored = rootIsAnchored(split.root, style);
    for (const std::string& part : split.parts) {
        if (part == ".") continue;
        if (part == "..") {
            // A ".." cancels the part before it; with nothing to cancel it is kept only when the
            // root is not anchored: "/a/../../b" gives ["b"] and "a/../../b" gives ["..", "b"].
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!anchored) {
                parts.push_back(part);
            }
            continue;
        }
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

bool isSeparator(char c, PathStyle style) { return c == '/' || (style == PathStyle::windows && c == '\\'); }

char separatorOf(PathStyle style) { return style == PathStyle::windows ? '\\' : '/'; }

std::string_view rootPrefix(std::string_view path, PathStyle style) {
    if (path.empty()) return {};
    if (style == PathStyle::posix) return path[0] == '/' ? path.substr(0, 1) : std::string_view();
    // UNC is tried before a single leading separator because both start with one; a drive takes
    // its separator when there is one, so "C:\x" gives "C:\" and "C:x" gives "C:".
    if (const std::size_t unc = uncRootLength(path); unc > 0) return path.substr(0, unc);
    if (isSeparator(path[0], style)) return path.substr(0, 1);
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
        return path.substr(0, path.size() >= 3 && isSeparator(path[2], style) ? 3 : 2);
    }
    return {};
}

// A drive-relative "C:x" is not absolute, while "\x", rooted on the current drive, is.
bool isAbsolute(std::string_view path, PathStyle style) { return rootIsAnchored(rootPrefix(path, style), style); }

SplitPath split(std::string_view path, PathStyle style) {
    SplitPath result;
    const std::string_view root = rootPrefix(path, style);
    result.root = std::string(root);
    std::size_t at = root.size();
    // Runs of separators collapse, so "a//b/" gives the parts ["a", "b"]; the root is kept as
    // written.
    while (at < path.size()) {
        if (isSeparator(path[at], style)) {
            ++at;
            continue;
        }
        const std::size_t end = partEnd(path, at, style);
        result.parts.emplace_back(path.substr(at, end - at));
        at = end;
    }
    return result;
}

std::string join(std::string_view base, std::string_view child, PathStyle style) {
    if (child.empty()) return std::string(base);
    // A child with any root, even "C:" or a lone separator, replaces the base.
    if (base.empty() || !rootPrefix(child, style).empty()) return std::string(child);
    std::string result(base);
    if (!isSeparator(result.back(), style)) result += separatorOf(style);
    result += child;
    return result;
}

std::string normalize(std::string_view path, PathStyle style) {
    const SplitPath parts = split(path, style);
    const std::vector<std::string> kept = normalizedParts(parts, style);
    std::string result = joinParts(normalizedRoot(parts.root, style), kept, 0, kept.size(), style);
    // A path with no root whose parts all cancel, such as "a/..", gives "."; "/.." keeps "/".
    return result.empty() ? std::string(".") : result;
}

std::string relative(std::string_view path, std::string_view base, PathStyle style) {
    const SplitPath pathSplit = split(path, style);
    const SplitPath baseSplit = split(base, style);
    const std::vector<std::string> pathParts = normalizedParts(pathSplit, style);
    const std::vector<std::string> baseParts = normalizedParts(baseSplit, style);
    const std::string root = normalizedRoot(pathSplit.root, style);
    // No number of ".." steps bridges different roots, so the path comes back normalized instead
    // of relative.
    if (!partsEqual(root, normalizedRoot(baseSplit.root, style), style)) return normalize(path, style);

    // For path "/a/b/c" and base "/a/d", one part is shared, so one ".." followed by "b/c" gives
    // "../b/c".
    std::size_t common = 0;
    while (common < pathParts.size() && common < baseParts.size() &&
           partsEqual(pathParts[common], baseParts[common], style)) {
        ++common;
    }
    std::vector<std::string> result;
    for (std::size_t i = common; i < baseParts.size(); ++i) {
        // A base that climbs above its start names a directory whose name is unknown here.
        if (baseParts[i] == "..") return normalize(path, style);
        result.emplace_back("..");
    }
    result.insert(result.end(), pathParts.begin() + static_cast<std::ptrdiff_t>(common), pathParts.end());
    return result.empty() ? std::string(".") : joinParts({}, result, 0, result.size(), style);
}

bool isWithin(std::string_view path, std::string_view dir, PathStyle style) {
    const SplitPath pathSplit = split(path, style);
    const SplitPath dirSplit = split(dir, style);
    if (!partsEqual(normalizedRoot(pathSplit.root, style), normalizedRoot(dirSplit.root, style), style)) return false;
    const std::vector<std::string> pathParts = normalizedParts(pathSplit, style);
    const std::vector<std::string> dirParts = normalizedParts(dirSplit, style);
    // Only strictly inside counts: the directory itself gives false.
    if (pathParts.size() <= dirParts.size()) return false;
    for (std::size_t i = 0; i < dirParts.size(); ++i) {
        if (!partsEqual(pathParts[i], dirParts[i], style)) return false;
    }
    // A leftover ".." can only follow a matched run of them in `dir`: for dir ".." the path
    // "../.." is above it, not within it.
    return std::none_of(pathParts.begin() + static_cast<std::ptrdiff_t>(dirParts.size()), pathParts.end(),
                        [](const std::string& part) { return part == ".."; });
}

std::string baseName(std::string_view path, PathStyle style) {
    SplitPath parts = split(path, style);
    // Trailing separators are ignored, so "a/b/" gives "b"; a bare root gives the root, and an
    // empty path gives "".
    return parts.parts.empty() ? parts.root : parts.parts.back();
}

std::string dirName(std::string_view path, PathStyle style) {
    const SplitPath parts = split(path, style);
    // "a" gives "." and "/a" gives "/"; longer paths keep the root as written and join the
    // remaining parts with the style's separator.
    if (parts.parts.size() <= 1) return parts.root.empty() ? std::string(".") : parts.root;
    return joinParts(parts.root, parts.parts, 0, parts.parts.size() - 1, style);
}

std::string extension(std::string_view path, PathStyle style) {
    const std::string name = baseName(path, style);
    const std::size_t dot = name.rfind('.');
    // A dot only at the start is no extension: ".bashrc" gives "", "a.tar.gz" gives ".gz" and "a."
    // gives ".".
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot);
}

}  // namespace qz::path
