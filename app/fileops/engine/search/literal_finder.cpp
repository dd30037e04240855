// The three-byte literal search: AVX-512 or AVX2 where the processor has them, plain loops for
// the rest of a block and elsewhere.
#include "engine/search/literal_finder.h"

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qz {

namespace {

// What the kernels need of a finder.
struct Probe {
    const char* needle;
    std::size_t length;
    std::size_t rare;
    std::size_t second;
    std::size_t third;
    bool caseless;
};

bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// How seldom a byte turns up in ordinary text, from 0 (blanks and line ends) up: lower-case
// letters after how often English words use them, then digits, punctuation, bytes of
// non-ASCII letters, capitals and other symbols.
int rarity(unsigned char c) {
    constexpr std::string_view kLettersByUse = "etaoinsrhldcumfpgwybvkxjqz";
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') return 0;
    if (c >= 'a' && c <= 'z') return 10 + static_cast<int>(kLettersByUse.find(static_cast<char>(c)));
    if (c >= 'A' && c <= 'Z') return 30 + static_cast<int>(kLettersByUse.find(static_cast<char>(c + ('a' - 'A'))));
    if (c >= '0' && c <= '9') return 25;
    if (std::string_view(".,;:-_()'\"/=").find(static_cast<char>(c)) != std::string_view::npos) return 22;
    if (c >= 0x80) return 28;
    return 45;
}

// Whether the bytes at `text` are the needle (its letters in either case when caseless).
bool equalAt(const char* text, const Probe& probe) {
    if (!probe.caseless) return std::memcmp(text, probe.needle, probe.length) == 0;
    for (std::size_t i = 0; i < probe.length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char folded = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        if (folded != probe.needle[i]) return false;
    }
    return true;
}

// The bit that is set into a haystack byte before it is compared with the needle's byte `c`:
// the case bit for a letter of a caseless needle, so that both cases compare equal.
char foldBit(char c, bool caseless) { return caseless && isLowerLetter(c) ? 0x20 : 0; }

bool pairAt(const char* text, const Probe& probe) {
    const char rare = probe.needle[probe.rare];
    const char second = probe.needle[probe.second];
    const char third = probe.needle[probe.third];
    return static_cast<char>(text[probe.rare] | foldBit(rare, probe.caseless)) == rare &&
           static_cast<char>(text[probe.second] | foldBit(second, probe.caseless)) == second &&
           static_cast<char>(text[probe.third] | foldBit(third, probe.caseless)) == third;
}

#if defined(__x86_64__)
// The places in the 32 bytes at `at` where probed bytes agree with the needle, as byte masks.
template <bool caseless>
struct Avx2Probe {
    __m256i rareByte, secondByte, thirdByte;
    __m256i rareFold, secondFold, thirdFold;  // for a caseless needle
    std::size_t rare, second, third;

    __attribute__((target("avx2"))) __m256i agreeAt(const char* at, std::size_t offset, __m256i byte,
                                                    __m256i fold) const {
        __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + offset));
        if constexpr (caseless) text = _mm256_or_si256(text, fold);
        return _mm256_cmpeq_epi8(text, byte);
    }
    // Where the first two agree.
    __attribute__((target("avx2"))) __m256i pairAt(const char* at) const {
        return _mm256_and_si256(agreeAt(at, rare, rareByte, rareFold), agreeAt(at, second, secondByte, secondFold));
    }
    __attribute__((target("avx2"))) __m256i thirdAt(const char* at) const {
        return agreeAt(at, third, thirdByte, thirdFold);
    }
};

// The first match that starts before `rest`, or npos; `rest` is where the vector steps ended.
// Without case the probed bytes are compared as they are. A step takes 64 places and one test
// of the first two probed bytes; the third is looked at only where those agree.
template <bool caseless>
__attribute__((target("avx2,bmi"))) std::size_t findAvx2(const char* data, std::size_t size, const Probe& probe,
                                                         std::size_t from, std::size_t& rest) {
    const char rare = probe.needle[probe.rare];
    const char second = probe.needle[probe.second];
    const char third = probe.needle[probe.third];
    const Avx2Probe<caseless> places{_mm256_set1_epi8(rare),
                                     _mm256_set1_epi8(second),
                                     _mm256_set1_epi8(third),
                                     _mm256_set1_epi8(foldBit(rare, caseless)),
                                     _mm256_set1_epi8(foldBit(second, caseless)),
                                     _mm256_set1_epi8(foldBit(third, caseless)),
                                     probe.rare,
                                     probe.second,
                                     probe.third};
    std::size_t i = from;
    for (; i + probe.length + 63 <= size; i += 64) {
        const __m256i lowPairs = places.pairAt(data + i);
        const __m256i highPairs = places.pairAt(data + i + 32);
        const __m256i pairs = _mm256_or_si256(lowPairs, highPairs);
        if (_mm256_testz_si256(pairs, pairs) != 0) continue;
        const __m256i low = _mm256_and_si256(lowPairs, places.thirdAt(data + i));
        const __m256i high = _mm256_and_si256(highPairs, places.thirdAt(data + i + 32));
        std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
                             std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
        while (mask != 0) {
            const std::size_t at = i + _tzcnt_u64(mask);
            if (equalAt(data + at, probe)) return at;
            mask &= mask - 1;
        }
    }
    rest = i;
    return std::string_view::npos;
}

#define QZ_AVX512 __attribute__((target("avx512f,avx512bw,bmi")))

// Of the places in `within`, those among the 64 at `at` whose byte `offset` on agrees with the
// needle's.
template <bool caseless>
QZ_AVX512 inline __mmask64 agreeing512(__mmask64 within, const char* at, const Probe& probe, std::size_t offset) {
    const char byte = probe.needle[offset];
    __m512i text = _mm512_loadu_si512(at + offset);
    if constexpr (caseless) text = _mm512_or_si512(text, _mm512_set1_epi8(foldBit(byte, true)));
    return _mm512_mask_cmpeq_epi8_mask(within, text, _mm512_set1_epi8(byte));
}

// As findAvx2, 64 places a step: the third probed byte is loaded only where the first two agree.
template <bool caseless>
QZ_AVX512 std::size_t findAvx512(const char* data, std::size_t size, const Probe& probe, std::size_t from,
                                 std::size_t& rest) {
    std::size_t i = from;
    for (; i + probe.length + 63 <= size; i += 64) {
        const __mmask64 rare = agreeing512<caseless>(~__mmask64{0}, data + i, probe, probe.rare);
        const __mmask64 pairs = agreeing512<caseless>(rare, data + i, probe, probe.second);
        if (pairs == 0) continue;
        std::uint64_t mask = agreeing512<caseless>(pairs, data + i, probe, probe.third);
        while (mask != 0) {
            const std::size_t at = i + _tzcnt_u64(mask);
            if (equalAt(data + at, probe)) return at;
            mask &= mask - 1;
        }
    }
    rest = i;
    return std::string_view::npos;
}
#undef QZ_AVX512
#endif

LiteralKernel bestKernel() {
    static const LiteralKernel kBest = literalKernelAvailable(LiteralKernel::avx512) ? LiteralKernel::avx512
                                       : literalKernelAvailable(LiteralKernel::avx2) ? LiteralKernel::avx2
                                                                                     : LiteralKernel::portable;
    return kBest;
}

}  // namespace

bool literalKernelAvailable(LiteralKernel kernel) {
    switch (kernel) {
    case LiteralKernel::portable:
        return true;
#if defined(__x86_64__)
    case LiteralKernel::avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    case LiteralKernel::avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi");
#else
    case LiteralKernel::avx2:
    case LiteralKernel::avx512:
        return false;
#endif
    }
    return false;
}

LiteralFinder::LiteralFinder(std::string needle, bool caseless)
    : LiteralFinder(std::move(needle), caseless, bestKernel()) {}

LiteralFinder::LiteralFinder(std::string needle, bool caseless, LiteralKernel kernel)
    : m_needle(std::move(needle)), m_caseless(caseless), m_kernel(kernel), m_rare(0), m_second(0), m_third(0) {
    const auto rarityAt = [this](std::size_t i) { return rarity(static_cast<unsigned char>(m_needle[i])); };
    for (std::size_t i = 1; i < m_needle.size(); ++i) {
        if (rarityAt(i) > rarityAt(m_rare)) m_rare = i;
    }
    // The second byte differs from the first where the needle allows, so that the pair says more.
    bool found = false;
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (i == m_rare || m_needle[i] == m_needle[m_rare]) continue;
        if (!found || rarityAt(i) > rarityAt(m_second)) m_second = i;
        found = true;
    }
    if (!found) m_second = m_rare == 0 ? m_needle.size() - 1 : 0;
    // A third place cuts the false candidates of common letter pairs; a needle of two bytes or
    // fewer repeats one of the others.
    m_third = m_rare;
    found = false;
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (i == m_rare || i == m_second) continue;
        if (!found || rarityAt(i) > rarityAt(m_third)) m_third = i;
        found = true;
    }
}

std::size_t LiteralFinder::findPortable(std::string_view haystack, std::size_t from) const {
    if (!m_caseless) return haystack.find(m_needle, from);
    const Probe probe{m_needle.data(), m_needle.size(), m_rare, m_second, m_third, m_caseless};
    for (std::size_t at = from; at + m_needle.size() <= haystack.size(); ++at) {
        if (pairAt(haystack.data() + at, probe) && equalAt(haystack.data() + at, probe)) return at;
    }
    return std::string_view::npos;
}

std::size_t LiteralFinder::find(std::string_view haystack, std::size_t from) const {
    if (from > haystack.size() || m_needle.size() > haystack.size() - from) return std::string_view::npos;
    if (m_needle.size() == 1 && !m_caseless) {
        const void* found = std::memchr(haystack.data() + from, m_needle[0], haystack.size() - from);
        return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - haystack.data())
                                : std::string_view::npos;
    }
    std::size_t rest = from;
#if defined(__x86_64__)
    const Probe probe{m_needle.data(), m_needle.size(), m_rare, m_second, m_third, m_caseless};
    std::size_t found = std::string_view::npos;
    if (m_kernel == LiteralKernel::avx512) {
        found = m_caseless ? findAvx512<true>(haystack.data(), haystack.size(), probe, from, rest)
                           : findAvx512<false>(haystack.data(), haystack.size(), probe, from, rest);
    }
    if (m_kernel == LiteralKernel::avx2) {
        found = m_caseless ? findAvx2<true>(haystack.data(), haystack.size(), probe, from, rest)
                           : findAvx2<false>(haystack.data(), haystack.size(), probe, from, rest);
    }
    if (found != std::string_view::npos) return found;
#endif
    return findPortable(haystack, rest);
}

}  // namespace qz
