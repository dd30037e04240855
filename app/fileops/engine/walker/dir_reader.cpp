// Reading one directory for the tree lister: opened relative to an ancestor's descriptor, read
// with readdir (whose d_type spares a status call for most entries), sorted by name, and each
// entry that matches stated once.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/walker/dir_task.h"
#include "engine/walker/entry_status.h"

namespace qz::lister_detail {

namespace {

// A directory whose path below its anchor grows past this opens its children relative to itself,
// which keeps every path handed to openat well below PATH_MAX.
constexpr std::size_t kAnchorSpan = 2048;
constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

struct RawEntry {
    std::string name;
    unsigned char type;
};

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

std::string shownPath(const ReadContext& context, const std::string& relative) {
    std::string path = context.shownRoot + relative;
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

Anchor::~Anchor() { ::close(fd); }

void readDirectory(DirTask& task, const ReadContext& context) {
    const Anchor& anchor = *task.anchor;
    const char* below = task.relative.size() > anchor.prefix ? task.relative.c_str() + anchor.prefix : ".";
    const int fd = ::openat(anchor.fd, below, kOpenFlags);
    if (fd < 0) {
        // Gone, or replaced by something that is not a directory, since its parent was read.
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) task.error = listingError(context, task.relative, errno);
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        task.error = listingError(context, task.relative, errno);
        ::close(fd);
        return;
    }
    std::vector<RawEntry> raw;
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        raw.push_back(RawEntry{name, d->d_type});
        errno = 0;
    }
    if (errno != 0) task.error = listingError(context, task.relative, errno);
    std::sort(raw.begin(), raw.end(), [](const RawEntry& a, const RawEntry& b) { return a.name < b.name; });

    const Glob& glob = *context.glob;
    const int dfd = ::dirfd(dir);
    std::shared_ptr<Anchor> childAnchor;
    const std::string base = task.relative.empty() ? std::string() : task.relative + "/";
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const RawEntry& r = raw[i];
        GlobState state = task.state;
        if (!glob.advance(state, r.name)) continue;
        const bool matched = glob.accepts(state);
        bool isDirectory = r.type == DT_DIR;
        bool isLink = r.type == DT_LNK;
        EntryStat own;  // the entry's own status, when d_type did not tell its type
        bool ownRead = false;
        if (r.type == DT_UNKNOWN) {
            own = readEntryStat(dfd, r.name.c_str(), false);
            ownRead = true;
            isLink = own.type == EntryType::link;
            isDirectory = own.type == EntryType::directory;
        }
        GlobState subState;
        bool descend = false;
        if (isDirectory) {
            subState = state;
            descend = glob.advance(subState, "/");
        }
        if (!matched && !descend) continue;

        Child child;
        const std::string relative = base + r.name;
        if (matched) {
            child.matched = true;
            child.entry.path = shownPath(context, relative);
            child.entry.stat = isLink ? readEntryStat(dfd, r.name.c_str(), true)
                               : ownRead ? own
                                         : readEntryStat(dfd, r.name.c_str(), false);
            (*context.classify)(child.entry);
        }
        if (descend) {
            if (!childAnchor) {
                childAnchor = task.anchor;
                if (task.relative.size() - std::min(task.relative.size(), anchor.prefix) > kAnchorSpan) {
                    const int own_fd = ::fcntl(dfd, F_DUPFD_CLOEXEC, 0);
                    if (own_fd >= 0) childAnchor = std::make_shared<Anchor>(own_fd, task.relative.size() + 1);
                }
            }
            auto sub = std::make_shared<DirTask>();
            sub->key = task.key;
            appendIndex(sub->key, i);
            sub->relative = relative;
            sub->state = std::move(subState);
            sub->anchor = childAnchor;
            child.sub = std::move(sub);
        }
        task.children.push_back(std::move(child));
    }
    ::closedir(dir);
}

}  // namespace qz::lister_detail
