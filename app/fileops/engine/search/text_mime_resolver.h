// The MIME resolver that decides which files search reads: a map from extension to media type
// that only ever grows. The qz process shares one; a desktop run may give a search its own.
#pragma once

#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

namespace qz {

class TextMimeResolver {
public:
    // Maps `extension` (as given) to `type`, replacing what it was mapped to.
    void add(std::string_view extension, std::string_view type);
    // Adds every pair of extensionMimeTypes(), as add() does.
    void addDefaults();
    // The media type of `extension` as given, "" when unknown.
    std::string lookup(std::string_view extension) const;

    // The process's resolver; it starts empty.
    static TextMimeResolver& process();

private:
    mutable std::shared_mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_types;
};

// Whether `path` is a text file for `resolver`: the text after the path's last "." (the whole
// path when it has none), in lower case, has a non-empty media type.
bool isTextFile(std::string_view path, const TextMimeResolver& resolver = TextMimeResolver::process());

}  // namespace qz
