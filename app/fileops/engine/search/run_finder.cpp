#include "engine/search/run_finder.h"

namespace qz {

RunFinder::RunFinder(const ByteRun& run) : m_length(run.length) {
    for (std::size_t byte = 0; byte < run.bytes.size(); ++byte) m_inSet[byte] = run.bytes.test(byte);
}

// The window [start, start + length) is checked from its end back to `known`, below which its
// bytes are already known to lie in the set; at a byte outside it the next window starts just
// past that byte, and what lay after it is known. So every byte is looked at once at most.
std::size_t RunFinder::find(std::string_view haystack, std::size_t from) const {
    const auto* data = reinterpret_cast<const unsigned char*>(haystack.data());
    const std::size_t size = haystack.size();
    std::size_t start = from;
    std::size_t known = from;
    while (start <= size && size - start >= m_length) {
        const std::size_t end = start + m_length;
        std::size_t at = end;
        while (at > known && m_inSet[data[at - 1]]) --at;
        if (at == known) return start;
        known = end;
        start = at;
    }
    return std::string_view::npos;
}

}  // namespace qz
