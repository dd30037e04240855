// The growing extension map behind isTextFile, safe to read from the search's worker threads.
#include "engine/search/text_mime_resolver.h"

#include <mutex>

#include "engine/search/extension_mime_types.h"
#include "engine/text/text_scan.h"

namespace qz {

void TextMimeResolver::add(std::string_view extension, std::string_view type) {
    // Writers lock the mutex exclusively, while lookup takes it shared, so reads from several
    // threads can run together.
    std::unique_lock lock(m_mutex);
    // insert_or_assign replaces an existing entry, so the last type added for an extension wins.
    m_types.insert_or_assign(std::string(extension), std::string(type));
}

void TextMimeResolver::addDefaults() {
    std::unique_lock lock(m_mutex);
    for (const MimePair& pair : extensionMimeTypes()) {
        m_types.insert_or_assign(std::string(pair.extension), std::string(pair.type));
    }
}

std::string TextMimeResolver::lookup(std::string_view extension) const {
    std::shared_lock lock(m_mutex);
    const auto found = m_types.find(extension);
    // A copy is returned, so the caller holds nothing inside the map once the shared lock is
    // released.
    return found != m_types.end() ? found->second : std::string();
}

TextMimeResolver& TextMimeResolver::process() {
    // A function-local static is built once, on the first call, and C++ makes that start
    // thread-safe.
    static TextMimeResolver resolver;
    return resolver;
}

bool isTextFile(std::string_view path, const TextMimeResolver& resolver) {
    const std::size_t dot = path.rfind('.');
    // With no dot, the whole path is looked up. A missing entry and an empty type both give an
    // empty string, so both mean not text.
    return !resolver.lookup(toLowerAscii(dot == std::string_view::npos ? path : path.substr(dot + 1))).empty();
}

}  // namespace qz
