// Opening directory after directory below one base directory, as the removal actions do: the
// descriptors on the way to the last directory opened stay open, so a directory near the last one
// costs one call, no symbolic link is ever followed, and a tree of any depth needs only a bounded
// number of descriptors.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/walker/unique_fd.h"

namespace qz {

class DirectoryCursor {
public:
    // Descriptors a cursor holds at most besides the base, unless it is given fewer.
    static constexpr std::size_t kMaxOpen = 16;
    // Directory levels opened with one call at most; also the most levels climbed back at once.
    static constexpr std::size_t kStride = 8;

    // `baseFd` stays the caller's and must stay open while the cursor is used; the cursor holds
    // `maxOpen` descriptors at most (one at least).
    explicit DirectoryCursor(int baseFd, std::size_t maxOpen = kMaxOpen)
        : m_baseFd(baseFd), m_maxOpen(maxOpen > 0 ? maxOpen : 1) {}

    // The descriptor of the directory `relativeDir` ("a/b", "" for the base) below the base, valid
    // until the next call; -1 with `error` set to an errno value when it cannot be opened (ELOOP
    // when a symbolic link stands on the way, EINVAL for a ".." part).
    int open(std::string_view relativeDir, int& error);
    // As open, for the directory that holds the last part of `relative` ("a/b/c" -> "a/b"); sets
    // `name` to that part ("c").
    int openParent(std::string_view relative, std::string_view& name, int& error);

private:
    // An open (or, past the descriptor bound, closed and remembered) directory on the current path.
    struct Anchor {
        std::size_t depth = 0;  // levels below the base
        UniqueFd fd;
        dev_t dev = 0;  // its identity, read when its descriptor is closed early
        ino_t ino = 0;
        bool known = false;
    };

    // Reopens the closed anchor `index` by climbing from the nearest open one below; -1 when the
    // directory reached is not the one that was there.
    int climbTo(std::size_t index);
    void push(std::size_t depth, UniqueFd fd);
    int fdAt(std::size_t index) const { return index == 0 ? m_baseFd : m_anchors[index - 1].fd.get(); }
    std::size_t depthAt(std::size_t index) const { return index == 0 ? 0 : m_anchors[index - 1].depth; }

    int m_baseFd;
    std::size_t m_maxOpen;
    std::string m_current;                   // the relative path of the deepest anchor ("a/b")
    std::vector<std::size_t> m_ends;         // where each of its parts ends in it
    std::vector<Anchor> m_anchors;           // directories on it, deepest last, kStride levels apart at most
    std::vector<std::string_view> m_target;  // the parts still to open
};

// Opens `relative` below the directory open on `dirFd` in one call that follows no symbolic link
// and never leaves that directory; -1 with errno set (ENOSYS where the kernel has no such call,
// ELOOP for a link on the way or at the end, EXDEV for a way out).
int openWithoutLinks(int dirFd, const char* relative, int flags);

// The length of the longest common start of `a` and `b`.
std::size_t commonPrefixLength(std::string_view a, std::string_view b);

// The part of `path` below the directory `source` ("a/b" for "<source>/a/b"); "" when `path` is
// not below it.
std::string_view relativeBelow(std::string_view path, std::string_view source);

}  // namespace qz
