// The packed-pair literal search, with AVX2 when the processor has it.
#include "engine/search/literal_finder.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qz {

namespace {

// Whether the bytes at `text` are `lower` with their ASCII letters in either case.
bool equalsCaseless(const char* text, std::string_view lower) {
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char folded = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        if (folded != lower[i]) return false;
    }
    return true;
}

#if defined(__x86_64__)
// The first match that starts before `rest`, or npos; `rest` is where the 32-byte steps ended.
__attribute__((target("avx2,bmi"))) std::size_t findLiteralAvx2(const char* data, std::size_t size,
                                                                std::string_view needle, std::size_t from,
                                                                std::size_t& rest) {
    const std::size_t last = needle.size() - 1;
    const __m256i first = _mm256_set1_epi8(needle[0]);
    const __m256i final = _mm256_set1_epi8(needle[last]);
    std::size_t i = from;
    for (; i + last + 32 <= size; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + last));
        auto mask = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, final))));
        while (mask != 0) {
            const std::size_t at = i + _tzcnt_u32(mask);
            if (std::memcmp(data + at + 1, needle.data() + 1, last > 0 ? last - 1 : 0) == 0) return at;
            mask &= mask - 1;
        }
    }
    rest = i;
    return std::string_view::npos;
}

// The bytes of `bytes` that are `lower` in either case (`lower` a lower-case letter), or `lower`
// itself otherwise.
__attribute__((target("avx2"))) inline __m256i equalCaseless(__m256i bytes, char lower) {
    if (lower >= 'a' && lower <= 'z') {
        return _mm256_cmpeq_epi8(_mm256_or_si256(bytes, _mm256_set1_epi8(0x20)), _mm256_set1_epi8(lower));
    }
    return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(lower));
}

__attribute__((target("avx2,bmi"))) std::size_t findCaselessAvx2(const char* data, std::size_t size,
                                                                 std::string_view needle, std::size_t from,
                                                                 std::size_t& rest) {
    const std::size_t last = needle.size() - 1;
    std::size_t i = from;
    for (; i + last + 32 <= size; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + last));
        auto mask = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_and_si256(equalCaseless(a, needle[0]), equalCaseless(b, needle[last]))));
        while (mask != 0) {
            const std::size_t at = i + _tzcnt_u32(mask);
            if (equalsCaseless(data + at, needle)) return at;
            mask &= mask - 1;
        }
    }
    rest = i;
    return std::string_view::npos;
}
#endif

}  // namespace

std::size_t findLiteralCaseless(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (from > haystack.size() || needle.size() > haystack.size()) return std::string_view::npos;
    std::size_t position = from;
#if defined(__x86_64__)
    static const bool kHasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    if (kHasAvx2) {
        const std::size_t found = findCaselessAvx2(haystack.data(), haystack.size(), needle, from, position);
        if (found != std::string_view::npos) return found;
    }
#endif
    for (; position + needle.size() <= haystack.size(); ++position) {
        if (equalsCaseless(haystack.data() + position, needle)) return position;
    }
    return std::string_view::npos;
}

std::size_t findLiteral(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (from > haystack.size()) return std::string_view::npos;
    if (needle.size() == 1) {
        const void* found = std::memchr(haystack.data() + from, needle[0], haystack.size() - from);
        return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - haystack.data())
                                : std::string_view::npos;
    }
#if defined(__x86_64__)
    static const bool kHasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    if (kHasAvx2) {
        std::size_t rest = from;
        const std::size_t found = findLiteralAvx2(haystack.data(), haystack.size(), needle, from, rest);
        return found != std::string_view::npos ? found : haystack.find(needle, rest);
    }
#endif
    return haystack.find(needle, from);
}

}  // namespace qz
