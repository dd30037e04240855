// Reading one directory for the tree lister: opened relative to an ancestor's descriptor, read
// with readdir (whose d_type spares a status call for most entries), sorted by name, and each
// entry that matches stated once.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/walker/dir_task.h"
#include "engine/walker/entry_status.h"

namespace qz::lister_detail {

namespace {

// A directory whose path below its anchor grows past this opens its children relative to itself,
// which keeps every path handed to openat well below PATH_MAX.
constexpr std::size_t kAnchorSpan = 2048;
constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

// A directory's entries: names in one arena, so that reading a directory allocates little.
struct RawEntries {
    struct Item {
        std::uint32_t offset;
        std::uint32_t length;
        unsigned char type;
    };
    std::string names;  // each name followed by a NUL
    std::vector<Item> items;

    void add(const char* name, unsigned char type) {
        const std::size_t length = std::strlen(name);
        items.push_back(Item{static_cast<std::uint32_t>(names.size()), static_cast<std::uint32_t>(length), type});
        names.append(name, length + 1);
    }
    std::string_view name(const Item& item) const { return {names.data() + item.offset, item.length}; }
    const char* cName(const Item& item) const { return names.data() + item.offset; }
    void sort() {
        std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return name(a) < name(b); });
    }
};

bool isDotOrDotDot(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// Reads every entry of the open directory `fd`; 0, or the errno of a failed read.
int readEntries(int fd, RawEntries& out) {
#ifdef __linux__
    // getdents64 straight into a buffer: no DIR stream and its extra descriptor calls.
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n < 0) return errno;
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
            if (!isDotOrDotDot(d->d_name)) out.add(d->d_name, d->d_type);
            at += d->d_reclen;
        }
    }
#else
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (dir == nullptr) {
        const int error = errno;
        if (own >= 0) ::close(own);
        return error;
    }
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        if (!isDotOrDotDot(d->d_name)) out.add(d->d_name, d->d_type);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    return error;
#endif
}

void appendIndex(std::string& key, std::size_t index) {
    unsigned char bytes[sizeof(std::size_t)];
    std::size_t n = 0;
    do {
        bytes[n++] = static_cast<unsigned char>(index & 0xFF);
        index >>= 8;
    } while (index != 0);
    key.push_back(static_cast<char>(n));  // a longer index compares greater
    while (n > 0) key.push_back(static_cast<char>(bytes[--n]));
}

// The type a directory entry's d_type tells without a status call; notFound when it tells none
// (unknown, or a link, whose target decides).
EntryType typeOfDirent(unsigned char type) {
    switch (type) {
    case DT_REG:
        return EntryType::file;
    case DT_DIR:
        return EntryType::directory;
    case DT_FIFO:
        return EntryType::pipe;
    case DT_SOCK:
        return EntryType::unixDomainSock;
    case DT_CHR:
    case DT_BLK:
        return EntryType::other;
    default:
        return EntryType::notFound;
    }
}

// Room for `size` bytes, rounded up: the paths of a deep tree grow by a name per level, and
// rounded sizes let each level reuse the blocks the level above freed instead of fragmenting
// the heap.
void reserveRounded(std::string& text, std::size_t size) {
    constexpr std::size_t kStep = 512;
    text.reserve(size < kStep ? size : (size + kStep - 1) / kStep * kStep);
}

std::string shownPath(const ReadContext& context, const std::string& relative) {
    std::string path;
    reserveRounded(path, context.shownRoot.size() + relative.size());
    path.append(context.shownRoot).append(relative);
    if (context.separator != '/') {
        std::replace(path.begin() + static_cast<std::ptrdiff_t>(context.shownRoot.size()), path.end(), '/',
                     context.separator);
    }
    return path;
}

std::string listingError(const ReadContext& context, const std::string& relative, int error) {
    std::string path = relative.empty() ? context.shownRoot : shownPath(context, relative);
    if (path.size() > 1 && path.back() == context.separator) path.pop_back();
    return "cannot list " + path + ": " + std::strerror(error);
}

}  // namespace

Anchor::~Anchor() {
    ::close(fd);
    if (count != nullptr) count->fetch_sub(1, std::memory_order_relaxed);
}

void readDirectory(DirTask& task, const ReadContext& context) {
    const Anchor& anchor = *task.anchor;
    const char* below = task.relative.size() > anchor.prefix ? task.relative.c_str() + anchor.prefix : ".";
    const int fd = ::openat(anchor.fd, below, kOpenFlags);
    if (fd < 0) {
        // Gone, or replaced by something that is not a directory, since its parent was read.
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
            task.error = listingError(context, task.relative, errno);
        return;
    }
    RawEntries raw;
    // Room for a usual directory at once, rather than growing step by step.
    raw.items.reserve(32);
    raw.names.reserve(512);
    if (const int error = readEntries(fd, raw); error != 0) task.error = listingError(context, task.relative, error);
    raw.sort();

    const Glob& glob = *context.glob;
    const bool classify = static_cast<bool>(*context.classify);
    // Every shown path of this directory's entries starts with the directory's own.
    std::string prefix;
    if (classify)
        prefix = task.relative.empty() ? context.shownRoot : shownPath(context, task.relative) + context.separator;
    task.children.reserve(raw.items.size());
    FilteredEntry scratch;  // the record the classifier completes
    GlobState state;        // reused from entry to entry, like the two below
    GlobState subState;
    std::shared_ptr<Anchor> childAnchor;  // made for the first directory the walk goes into
    bool keepFd = false;
    for (std::size_t i = 0; i < raw.items.size(); ++i) {
        const RawEntries::Item& item = raw.items[i];
        const std::string_view name = raw.name(item);
        const char* cName = raw.cName(item);
        state = task.state;
        if (!glob.advance(state, name)) continue;
        const bool matched = glob.accepts(state);
        bool isDirectory = item.type == DT_DIR;
        bool isLink = item.type == DT_LNK;
        EntryStat own;  // the entry's own status, when d_type did not tell its type
        bool ownRead = false;
        if (item.type == DT_UNKNOWN) {
            own = readEntryStat(fd, cName, false);
            ownRead = true;
            isLink = own.type == EntryType::link;
            isDirectory = own.type == EntryType::directory;
        }
        bool descend = false;
        if (isDirectory) {
            subState = state;
            descend = glob.advance(subState, "/");
        }
        if (!matched && !descend) continue;

        Child child;
        child.nameOffset = item.offset;
        child.nameLength = item.length;
        if (matched) {
            child.matched = true;
            const EntryType known = typeOfDirent(item.type);
            if (!context.fullStatus && known != EntryType::notFound)
                child.stat.type = known;
            else if (isLink)
                child.stat = readEntryStat(fd, cName, true);
            else
                child.stat = ownRead ? own : readEntryStat(fd, cName, false);
            if (classify) {
                scratch.path.assign(prefix).append(name);
                scratch.stat = child.stat;
                scratch.reason.clear();
                (*context.classify)(scratch);
                child.reason = std::move(scratch.reason);
            }
        }
        if (descend) {
            if (!childAnchor) {
                // Children open relative to this directory (one path step for the kernel) while
                // the walk's budget of open directories allows, and always once the path below
                // the current anchor grows long.
                const bool longPath =
                    task.relative.size() - std::min(task.relative.size(), anchor.prefix) > kAnchorSpan;
                const bool budget = context.openAnchors->load(std::memory_order_relaxed) < context.anchorBudget;
                if (longPath || budget) {
                    childAnchor = std::make_shared<Anchor>(fd, task.relative.size() + (task.relative.empty() ? 0 : 1),
                                                           context.openAnchors);
                    keepFd = true;
                } else {
                    childAnchor = task.anchor;
                }
            }
            std::string relative;
            reserveRounded(relative, task.relative.size() + 1 + name.size());
            if (!task.relative.empty()) relative.append(task.relative).push_back('/');
            relative.append(name);
            auto sub = std::make_shared<DirTask>();
            reserveRounded(sub->key, task.key.size() + 1 + sizeof(std::size_t));
            sub->key.append(task.key);
            appendIndex(sub->key, i);
            sub->relative = std::move(relative);
            sub->state = subState;
            sub->anchor = childAnchor;
            child.sub = std::move(sub);
        }
        task.children.push_back(std::move(child));
    }
    if (!keepFd) ::close(fd);
    task.names = std::move(raw.names);
}

}  // namespace qz::lister_detail
