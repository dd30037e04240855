// The source's files below its descriptor.
#include "engine/walker/source_files.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/long_path.h"

namespace qz {

namespace {

constexpr int kMostLinks = 40;

// `relative` made from the parts of `base` and `more` ("a/b" and "../c/d" -> "a/c/d"); false when
// a ".." leads above the start. Lexical, which is sound where no link stands on the way.
bool joinBelow(std::string_view base, std::string_view more, std::string& relative) {
    std::vector<std::string_view> parts;
    const auto add = [&parts](std::string_view text) {
        while (!text.empty()) {
            const std::size_t slash = std::min(text.find('/'), text.size());
            const std::string_view part = text.substr(0, slash);
            text.remove_prefix(std::min(slash + 1, text.size()));
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        }
        return true;
    };
    if (!add(base) || !add(more)) return false;
    std::string joined;
    for (const std::string_view part : parts) {
        if (!joined.empty()) joined += '/';
        joined.append(part);
    }
    relative = std::move(joined);
    return true;
}

// The part of an absolute `target` below `dir` ("" and false when it is not below it).
bool absoluteBelow(std::string_view target, std::string_view dir, std::string& relative) {
    const std::string_view rest = relativeBelow(target, dir);
    if (rest.empty()) return false;
    relative.assign(rest);
    return true;
}

}  // namespace

SourceFiles::SourceFiles(std::string source, bool directory) : m_source(std::move(source)) {
    if (directory) m_base = UniqueFd(::open(m_source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int SourceFiles::openParent(const std::string& path, DirectoryCursor& cursor, const char*& name, int& error) const {
    const std::string_view relative = m_base.valid() ? relativeBelow(path, m_source) : std::string_view();
    if (relative.empty()) {
        // The source itself (a file source), as it was given.
        name = path.c_str();
        return AT_FDCWD;
    }
    std::string_view last;  // the end of the entry's path, so ended by its terminator
    const int dir = cursor.openParent(relative, last, error);
    name = last.data();
    return dir;
}

std::string SourceFiles::openForReading(const std::string& path, DirectoryCursor& cursor, SourceFile& file,
                                        std::string_view shown) const {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const auto failure = [&](std::string_view why) {
        return "cannot open " + std::string(shown.empty() ? std::string_view(path) : shown) + ": " + std::string(why);
    };
    const std::string_view relative = m_base.valid() ? relativeBelow(path, m_source) : std::string_view();
    if (relative.empty()) {
        // The source itself (a file source), as it was given.
        file.fd = UniqueFd(openPath(path, kFlags));
    } else {
        // One call for the whole way where the kernel can refuse every link and escape on it;
        // a link on the way or at the name, or a path too long for one call, goes part by part,
        // following a link at the name (as the walk does) but none on the way.
        file.fd = UniqueFd(openWithoutLinks(m_base.get(), relative.data(), kFlags));  // relative ends `path`
        if (!file.fd.valid() && (errno == ELOOP || errno == ENOSYS || errno == ENAMETOOLONG || errno == EXDEV)) {
            std::string_view name;
            int error = 0;
            const int dir = cursor.openParent(relative, name, error);
            if (dir == -1) {
                return failure(error == ELOOP ? "a symbolic link stands on its way" : std::strerror(error));
            }
            file.fd = UniqueFd(::openat(dir, std::string(name).c_str(), kFlags));
        }
    }
    if (!file.fd.valid() || ::fstat(file.fd.get(), &file.status) != 0) return failure(std::strerror(errno));
    if (!S_ISREG(file.status.st_mode)) {
        file.fd = UniqueFd();
        return failure("not a regular file");
    }
    return "";
}

const std::string& SourceFiles::realSource() const {
    if (m_realSource.empty()) {
        const std::unique_ptr<char, decltype(&::free)> real(::realpath(m_source.c_str(), nullptr), &::free);
        m_realSource = real ? real.get() : m_source;
    }
    return m_realSource;
}

int SourceFiles::finalPathBelow(const std::string& path, DirectoryCursor& cursor, std::string& relative) const {
    if (!m_base.valid()) return EXDEV;
    relative.assign(relativeBelow(path, m_source));
    if (relative.empty()) return EXDEV;
    for (int links = 0; links <= kMostLinks; ++links) {
        std::string_view name;
        int error = 0;
        const int dir = cursor.openParent(relative, name, error);
        if (dir == -1) return error;
        struct stat status {};
        if (::fstatat(dir, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(dir, std::string(name).c_str(), target, sizeof target - 1);
        if (length < 0) return errno;
        const std::string_view text(target, static_cast<std::size_t>(length));
        std::string next;
        if (text.starts_with('/')) {
            if (!absoluteBelow(text, realSource(), next) && !absoluteBelow(text, m_source, next)) return EXDEV;
            if (!joinBelow("", next, next)) return EXDEV;
        } else {
            const std::size_t slash = relative.rfind('/');
            const std::string_view parent =
                slash == std::string::npos ? std::string_view() : std::string_view(relative).substr(0, slash);
            if (!joinBelow(parent, text, next)) return EXDEV;
        }
        if (next.empty()) return EXDEV;  // the source directory itself
        relative = std::move(next);
    }
    return ELOOP;
}

}  // namespace qz
