// The cursor keeps the path of the directory it opened last and descriptors for directories on
// that path at most kStride levels apart. The next directory is reached from the deepest one it
// shares, with one openat2 per kStride levels that refuses links and escapes. Past its bound the
// shallowest descriptors are closed, their identity kept: going back up to one climbs ".." from
// the nearest open one below and takes the directory reached only when it is the same one (else,
// or when that is dearer, the path is opened again from the base).
#include "engine/walker/directory_cursor.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace qz {

namespace {

constexpr int kOpenDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Opens `relativeDir` below the directory open on `fd`, refusing symbolic links and "..": in one
// call where the kernel has openat2, else one part after another.
int openBeneath(int fd, const std::string& relativeDir) {
    const int opened = openWithoutLinks(fd, relativeDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened >= 0 || errno != ENOSYS) return opened;
    UniqueFd current;
    std::size_t start = 0;
    while (start < relativeDir.size()) {
        const std::size_t slash = std::min(relativeDir.find('/', start), relativeDir.size());
        const std::string part = relativeDir.substr(start, slash - start);
        start = slash + 1;
        current = UniqueFd(openat(current.valid() ? current.get() : fd, part.c_str(), kOpenDirFlags));
        if (!current.valid()) return -1;
    }
    return current.release();
}

}  // namespace

int openWithoutLinks(int dirFd, const char* relative, int flags) {
#ifdef SYS_openat2
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return static_cast<int>(syscall(SYS_openat2, dirFd, relative, &how, sizeof how));
#else
    (void)dirFd;
    (void)relative;
    (void)flags;
    errno = ENOSYS;
    return -1;
#endif
}

std::size_t commonPrefixLength(std::string_view a, std::string_view b) {
    // Whole blocks by memcmp, then bytes.
    constexpr std::size_t kBlock = 64;
    const std::size_t size = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at + kBlock <= size && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0) at += kBlock;
    while (at < size && a[at] == b[at]) ++at;
    return at;
}

std::string_view relativeBelow(std::string_view path, std::string_view source) {
    if (path.size() <= source.size() || path.substr(0, source.size()) != source) return {};
    std::string_view rest = path.substr(source.size());
    if (rest.front() == '/') {
        rest.remove_prefix(1);
    } else if (source.back() != '/') {
        return {};
    }
    return rest;
}

int DirectoryCursor::openParent(std::string_view relative, std::string_view& name, int& error) {
    const std::size_t slash = relative.rfind('/');
    name = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
    return open(slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash), error);
}

int DirectoryCursor::open(std::string_view relativeDir, int& error) {
    if (relativeDir == m_current) return fdAt(m_anchors.size());

    // The parts the path shares with the current one, found by comparing bytes: a step costs the
    // length of the path, however many parts it has.
    const std::size_t common = commonPrefixLength(m_current, relativeDir);
    std::size_t shared =
        static_cast<std::size_t>(std::upper_bound(m_ends.begin(), m_ends.end(), common) - m_ends.begin());
    if (shared > 0 && m_ends[shared - 1] < relativeDir.size() && relativeDir[m_ends[shared - 1]] != '/') --shared;

    std::size_t index = m_anchors.size();
    while (index > 0 && depthAt(index) > shared) --index;
    if (fdAt(index) < 0) {
        // Climbing back costs a call per level, opening again from the base one per kStride levels.
        std::size_t below = index;
        while (fdAt(below) < 0) ++below;
        const Anchor& anchor = m_anchors[index - 1];
        const bool climb = anchor.known && depthAt(below) - anchor.depth < (anchor.depth + kStride - 1) / kStride;
        // A directory that is not the one left there is reached again from the base.
        if (!climb || climbTo(index) < 0) index = 0;
    }
    m_anchors.resize(index);
    const std::size_t depth = depthAt(index);
    m_ends.resize(depth);
    m_current.resize(depth == 0 ? 0 : m_ends.back());

    // The parts below the anchor kept: the path's own from there on, as it shares them up to it.
    m_target.clear();
    for (std::size_t start = depth == 0 ? 0 : m_current.size() + 1; start <= relativeDir.size();) {
        const std::size_t slash = std::min(relativeDir.find('/', start), relativeDir.size());
        const std::string_view part = relativeDir.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            error = EINVAL;
            return -1;
        }
        m_target.push_back(part);
    }

    std::string chunk;
    for (std::size_t next = 0; next < m_target.size();) {
        const std::size_t end = std::min(m_target.size(), next + kStride);
        chunk.clear();
        for (std::size_t i = next; i < end; ++i) {
            if (!chunk.empty()) chunk += '/';
            chunk += m_target[i];
        }
        UniqueFd fd(openBeneath(fdAt(m_anchors.size()), chunk));
        if (!fd.valid()) {
            error = errno;
            return -1;
        }
        for (; next < end; ++next) {
            if (!m_current.empty()) m_current += '/';
            m_current += m_target[next];
            m_ends.push_back(m_current.size());
        }
        push(m_ends.size(), std::move(fd));
    }
    return fdAt(m_anchors.size());
}

int DirectoryCursor::climbTo(std::size_t index) {
    std::size_t below = index;
    while (fdAt(below) < 0) ++below;
    UniqueFd up;
    for (std::size_t level = depthAt(index); level < depthAt(below); ++level) {
        up = UniqueFd(openat(up.valid() ? up.get() : fdAt(below), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!up.valid()) return -1;
    }
    Anchor& anchor = m_anchors[index - 1];
    struct stat status {};
    if (fstat(up.get(), &status) != 0 || status.st_dev != anchor.dev || status.st_ino != anchor.ino) return -1;
    anchor.fd = std::move(up);
    return anchor.fd.get();
}

void DirectoryCursor::push(std::size_t depth, UniqueFd fd) {
    m_anchors.push_back({depth, std::move(fd)});
    // Open descriptors are always the deepest ones: close the shallowest past the bound.
    std::size_t open = 0;
    std::size_t first = m_anchors.size();
    for (std::size_t i = m_anchors.size(); i-- > 0 && m_anchors[i].fd.valid();) {
        ++open;
        first = i;
    }
    if (open <= m_maxOpen) return;
    Anchor& oldest = m_anchors[first];
    struct stat status {};
    oldest.known = fstat(oldest.fd.get(), &status) == 0;
    oldest.dev = status.st_dev;
    oldest.ino = status.st_ino;
    oldest.fd = UniqueFd();
}

}  // namespace qz
