// Strict UTF-8 validation with an ASCII fast path, decoding and encoding.
#include "engine/text/utf8.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qz {

namespace {

// The length of the well-formed sequence at `p` (at most `left` bytes available), or 0.
std::size_t sequenceAt(const unsigned char* p, std::size_t left, char32_t* value) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        *value = b0;
        return 1;
    }
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !continuation(p[1])) return 0;
        *value = static_cast<char32_t>(((b0 & 0x1F) << 6) | (p[1] & 0x3F));
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !continuation(p[1]) || !continuation(p[2])) return 0;
        if (b0 == 0xE0 && p[1] < 0xA0) return 0;   // overlong
        if (b0 == 0xED && p[1] >= 0xA0) return 0;  // surrogate
        *value = static_cast<char32_t>(((b0 & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return 0;
        if (b0 == 0xF0 && p[1] < 0x90) return 0;   // overlong
        if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // past U+10FFFF
        *value =
            static_cast<char32_t>(((b0 & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F));
        return 4;
    }
    return 0;
}

// The first malformed position, one sequence at a time (ASCII a word at a time).
std::size_t findInvalidUtf8Scalar(const unsigned char* data, std::size_t size) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            const std::uint64_t high = word & kHighBits;
            if (high == 0) {
                i += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                i += static_cast<std::size_t>(std::countr_zero(high)) / 8;
            } else {
                i += static_cast<std::size_t>(std::countl_zero(high)) / 8;
            }
        } else if (data[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t value;
        const std::size_t length = sequenceAt(data + i, size - i, &value);
        if (length == 0) return i;
        i += length;
    }
    return kValidUtf8;
}

#if defined(__x86_64__)
constexpr std::uint8_t kTooShort = 1 << 0;
constexpr std::uint8_t kTooLong = 1 << 1;
constexpr std::uint8_t kOverlong3 = 1 << 2;
constexpr std::uint8_t kTooLarge = 1 << 3;
constexpr std::uint8_t kSurrogate = 1 << 4;
constexpr std::uint8_t kOverlong2 = 1 << 5;
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6;
constexpr std::uint8_t kTwoConts = 1 << 7;
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;
constexpr std::uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
constexpr std::uint8_t kCont = kTooLong | kOverlong2 | kTwoConts;

// Per high nibble of the previous byte, per low nibble of the previous byte, and per high
// nibble of the byte: the errors that the pair could be. A pair is wrong when all three agree.
alignas(16) constexpr std::uint8_t kByte1High[16] = {kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTwoConts,
                                                     kTwoConts,
                                                     kTwoConts,
                                                     kTwoConts,
                                                     kTooShort | kOverlong2,
                                                     kTooShort,
                                                     kTooShort | kOverlong3 | kSurrogate,
                                                     kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
alignas(16) constexpr std::uint8_t kByte1Low[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                                                    kCarry | kOverlong2,
                                                    kCarry,
                                                    kCarry,
                                                    kCarry | kTooLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge | kSurrogate,
                                                    kLarge,
                                                    kLarge};
alignas(16) constexpr std::uint8_t kByte2High[16] = {kTooShort,
                                                     kTooShort,
                                                     kTooShort,
                                                     kTooShort,
                                                     kTooShort,
                                                     kTooShort,
                                                     kTooShort,
                                                     kTooShort,
                                                     kCont | kOverlong3 | kTooLarge1000 | kOverlong4,
                                                     kCont | kOverlong3 | kTooLarge,
                                                     kCont | kSurrogate | kTooLarge,
                                                     kCont | kSurrogate | kTooLarge,
                                                     kTooShort,
                                                     kTooShort,
                                                     kTooShort,
                                                     kTooShort};

struct Avx2Check {
    __m256i previous;
    __m256i previousIncomplete;
    __m256i error;
    __m256i unpaired;  // of the two-byte check: in the high bit of each byte
    __m256i lowest;    // of the two-byte check: the least byte ^ 0xC0 (0 or 1 for 0xC0 and 0xC1)
};

__attribute__((target("avx2"))) inline __m256i loadTable(const std::uint8_t* table) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// A lead byte in the last three places needs bytes from the next block, which the ASCII path
// does not look at.
__attribute__((target("avx2"))) inline void keepOpenSequences(Avx2Check& state, __m256i input) {
    const __m256i incompleteLimit =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, static_cast<char>(0xEF), static_cast<char>(0xDF), static_cast<char>(0xBF));
    state.previousIncomplete = _mm256_subs_epu8(input, incompleteLimit);
}

// The input moved right by `n` bytes, the last bytes of `previous` coming in first.
template <int n>
__attribute__((target("avx2"))) inline __m256i previousBytes(__m256i input, __m256i previous) {
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

// The check of 32 bytes that may not all be ASCII. `keepIncomplete`: whether the next block may
// take the ASCII path, which needs to know of a sequence left open here.
template <bool keepIncomplete>
__attribute__((target("avx2"))) inline void checkFull(Avx2Check& state, __m256i input, const __m256i tables[3]) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i prev1 = previousBytes<1>(input, state.previous);
    const __m256i high1 = _mm256_shuffle_epi8(tables[0], _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble));
    const __m256i low1 = _mm256_shuffle_epi8(tables[1], _mm256_and_si256(prev1, nibble));
    const __m256i high2 = _mm256_shuffle_epi8(tables[2], _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble));
    const __m256i special = _mm256_and_si256(_mm256_and_si256(high1, low1), high2);
    // A byte two after a three- or four-byte lead, or three after a four-byte lead, must be a
    // continuation byte; the tables have marked those continuations as two in a row.
    const __m256i third =
        _mm256_subs_epu8(previousBytes<2>(input, state.previous), _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m256i fourth =
        _mm256_subs_epu8(previousBytes<3>(input, state.previous), _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m256i must23 = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    state.error = _mm256_or_si256(state.error, _mm256_xor_si256(must23, special));
    if constexpr (keepIncomplete) keepOpenSequences(state, input);
    state.previous = input;
}

// The high bit of each byte: whether it is 0xC0 or above.
__attribute__((target("avx2"))) inline __m256i leadBits(__m256i input) {
    return _mm256_and_si256(_mm256_slli_epi16(input, 1), input);
}

// The check of 32 bytes in text whose bytes here and in the 32 before are all below 0xE0: ASCII,
// continuation bytes and leads of two-byte sequences. Such text is well-formed when every
// continuation byte follows a lead and every lead is followed by one, and no lead is 0xC0 or
// 0xC1. `leads` holds the lead bits of the previous 32 bytes and becomes those of these.
__attribute__((target("avx2"))) inline void checkTwoByte(Avx2Check& state, __m256i input, __m256i& leads) {
    const __m256i shifted = _mm256_slli_epi16(input, 1);  // each byte's bit 6 in its high bit
    const __m256i continuations = _mm256_andnot_si256(shifted, input);
    const __m256i here = leadBits(input);
    const __m256i leadBefore = _mm256_alignr_epi8(here, _mm256_permute2x128_si256(leads, here, 0x21), 15);
    state.unpaired = _mm256_or_si256(state.unpaired, _mm256_xor_si256(continuations, leadBefore));
    state.lowest = _mm256_min_epu8(state.lowest, _mm256_xor_si256(input, _mm256_set1_epi8(static_cast<char>(0xC0))));
    leads = here;
}

__attribute__((target("avx2"))) inline void checkBlock(Avx2Check& state, __m256i input, const __m256i tables[3]) {
    if (_mm256_movemask_epi8(input) == 0) {
        state.error = _mm256_or_si256(state.error, state.previousIncomplete);
        state.previousIncomplete = _mm256_setzero_si256();
        state.previous = input;
        return;
    }
    checkFull<true>(state, input, tables);
}

// What the check counts on its way when asked to: the line feeds, their total at the end of each
// kFeedChunk bytes, and whether a "\r" was seen. The feeds are counted in the 32 byte lanes of
// `lanes` (two vector steps per 32 bytes) and added up at the end of each chunk, before a lane
// can overflow.
struct Avx2FeedTally {
    std::uint64_t* before = nullptr;  // kFeedChunk-byte chunks: the feeds before each, and the total
    std::uint64_t total = 0;          // up to the last addUp
    __m256i lanes;
    __m256i returns;
};
static_assert(kFeedChunk / 32 <= 255, "a byte lane counts at most one feed per 32 bytes of a chunk");

template <bool counting>
__attribute__((target("avx2"))) inline void tallyFeeds(Avx2FeedTally& tally, __m256i input) {
    if constexpr (counting) {
        tally.lanes = _mm256_sub_epi8(tally.lanes, _mm256_cmpeq_epi8(input, _mm256_set1_epi8('\n')));
        tally.returns = _mm256_or_si256(tally.returns, _mm256_cmpeq_epi8(input, _mm256_set1_epi8('\r')));
    }
}

// Moves the feeds counted in the lanes into the total.
__attribute__((target("avx2"))) inline void addUp(Avx2FeedTally& tally) {
    const __m256i sums = _mm256_sad_epu8(tally.lanes, _mm256_setzero_si256());
    const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    tally.total += static_cast<std::uint64_t>(_mm_cvtsi128_si64(halves)) +
                   static_cast<std::uint64_t>(_mm_extract_epi64(halves, 1));
    tally.lanes = _mm256_setzero_si256();
}

// After the bytes before `end`: the total for the chunk that ends there.
template <bool counting, typename Tally>
inline void endChunk(Tally& tally, std::size_t end) {
    if constexpr (counting) {
        if (end % kFeedChunk == 0) tally.before[end / kFeedChunk] = tally.total;
    }
}

// The same for the AVX2 tally, whose lanes are added up first (with the kernel's target, so that
// the lanes stay in a register).
template <bool counting>
__attribute__((target("avx2"))) inline void endChunk(Avx2FeedTally& tally, std::size_t end) {
    if constexpr (counting) {
        if (end % kFeedChunk == 0) {
            addUp(tally);
            tally.before[end / kFeedChunk] = tally.total;
        }
    }
}

// Whether all of the text is well-formed, 32 bytes at a time: each byte is classified by its
// own high nibble and the previous byte's two nibbles through three table lookups (the method
// of Keiser and Lemire, "Validating UTF-8 in less than one instruction per byte"). Long texts go
// 128 bytes at a time: all ASCII, with two-byte sequences only (most text with accented letters;
// see checkTwoByte), or the full check. With `counting`, the line feeds go into `tally` too.
template <bool counting>
__attribute__((target("avx2,popcnt"))) bool checkTextAvx2(const unsigned char* data, std::size_t size,
                                                          Avx2FeedTally& tally) {
    const __m256i tables[3] = {loadTable(kByte1High), loadTable(kByte1Low), loadTable(kByte2High)};
    Avx2Check state{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                    _mm256_set1_epi8(-1)};
    std::size_t i = 0;
    for (; i + 128 <= size; i += 128) {
        const auto* at = reinterpret_cast<const __m256i*>(data + i);
        const __m256i a = _mm256_loadu_si256(at);
        const __m256i b = _mm256_loadu_si256(at + 1);
        const __m256i c = _mm256_loadu_si256(at + 2);
        const __m256i d = _mm256_loadu_si256(at + 3);
        tallyFeeds<counting>(tally, a);
        tallyFeeds<counting>(tally, b);
        tallyFeeds<counting>(tally, c);
        tallyFeeds<counting>(tally, d);
        endChunk<counting>(tally, i + 128);
        if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d))) == 0) {
            state.error = _mm256_or_si256(state.error, state.previousIncomplete);
            state.previousIncomplete = _mm256_setzero_si256();
            state.previous = d;
            continue;
        }
        const __m256i highest =
            _mm256_max_epu8(_mm256_max_epu8(_mm256_max_epu8(a, b), _mm256_max_epu8(c, d)), state.previous);
        const __m256i long3 = _mm256_subs_epu8(highest, _mm256_set1_epi8(static_cast<char>(0xDF)));
        if (_mm256_testz_si256(long3, long3) != 0) {
            __m256i leads = leadBits(state.previous);
            checkTwoByte(state, a, leads);
            checkTwoByte(state, b, leads);
            checkTwoByte(state, c, leads);
            checkTwoByte(state, d, leads);
            keepOpenSequences(state, d);
            state.previous = d;
        } else {
            checkFull<false>(state, a, tables);
            checkFull<false>(state, b, tables);
            checkFull<false>(state, c, tables);
            checkFull<true>(state, d, tables);
        }
    }
    for (; i + 32 <= size; i += 32) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        tallyFeeds<counting>(tally, input);
        checkBlock(state, input, tables);
    }
    if (i < size) {
        alignas(32) unsigned char tail[32] = {};
        std::memcpy(tail, data + i, size - i);
        const __m256i input = _mm256_load_si256(reinterpret_cast<const __m256i*>(tail));
        tallyFeeds<counting>(tally, input);
        checkBlock(state, input, tables);
    }
    state.error = _mm256_or_si256(state.error, state.previousIncomplete);
    const __m256i overlong = _mm256_cmpeq_epi8(_mm256_min_epu8(state.lowest, _mm256_set1_epi8(1)), state.lowest);
    return _mm256_testz_si256(state.error, state.error) != 0 && _mm256_movemask_epi8(state.unpaired) == 0 &&
           _mm256_movemask_epi8(overlong) == 0;
}

__attribute__((target("avx2"))) bool checkTextAvx2(const unsigned char* data, std::size_t size) {
    Avx2FeedTally noCounts;
    return checkTextAvx2<false>(data, size, noCounts);
}

// The AVX2 check that fills a table of line feeds (see findInvalidUtf8CountingFeeds).
__attribute__((target("avx2"))) bool countFeedsWhileCheckingAvx2(std::string_view text, std::uint64_t* before,
                                                                 bool& sawCarriageReturn) {
    Avx2FeedTally tally;
    tally.before = before;
    tally.lanes = _mm256_setzero_si256();
    tally.returns = _mm256_setzero_si256();
    if (!checkTextAvx2<true>(reinterpret_cast<const unsigned char*>(text.data()), text.size(), tally)) return false;
    addUp(tally);
    before[(text.size() + kFeedChunk - 1) / kFeedChunk] = tally.total;
    sawCarriageReturn = _mm256_testz_si256(tally.returns, tally.returns) == 0;
    return true;
}

struct Avx512Check {
    __m512i previous;
    __m512i previousIncomplete;
    __m512i error;
};

#define QZ_AVX512 __attribute__((target("avx512f,avx512bw,popcnt")))

QZ_AVX512 inline __m512i loadTable512(const std::uint8_t* table) {
    return _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// As previousBytes, on 64 bytes: each 16-byte lane takes the end of the lane before it.
template <int n>
QZ_AVX512 inline __m512i previousBytes512(__m512i input, __m512i previous) {
    return _mm512_alignr_epi8(input, _mm512_maskz_alignr_epi32(0xFFFF, input, previous, 12), 16 - n);
}

// The check of 64 bytes that are not all ASCII.
QZ_AVX512 inline void checkFull512(Avx512Check& state, __m512i input, const __m512i tables[3]) {
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i prev1 = previousBytes512<1>(input, state.previous);
    const __m512i high1 = _mm512_shuffle_epi8(tables[0], _mm512_and_si512(_mm512_srli_epi16(prev1, 4), nibble));
    const __m512i low1 = _mm512_shuffle_epi8(tables[1], _mm512_and_si512(prev1, nibble));
    const __m512i high2 = _mm512_shuffle_epi8(tables[2], _mm512_and_si512(_mm512_srli_epi16(input, 4), nibble));
    const __m512i special = _mm512_and_si512(_mm512_and_si512(high1, low1), high2);
    const __m512i third =
        _mm512_subs_epu8(previousBytes512<2>(input, state.previous), _mm512_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m512i fourth =
        _mm512_subs_epu8(previousBytes512<3>(input, state.previous), _mm512_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m512i must23 = _mm512_and_si512(_mm512_or_si512(third, fourth), _mm512_set1_epi8(static_cast<char>(0x80)));
    state.error = _mm512_ternarylogic_epi64(state.error, must23, special, 0xF6);  // error | (must23 ^ special)
    // Only the last three bytes can hold a lead whose sequence goes on in the next block.
    const __m512i incompleteLimit = _mm512_mask_blend_epi8(__mmask64{0x7} << 61, _mm512_set1_epi8(-1),
                                                           _mm512_set4_epi32(static_cast<int>(0xBFDFEF00u), 0, 0, 0));
    state.previousIncomplete = _mm512_subs_epu8(input, incompleteLimit);
    state.previous = input;
}

// As checkBlock, 64 bytes at a time.
QZ_AVX512 inline void checkBlock512(Avx512Check& state, __m512i input, const __m512i tables[3]) {
    if (_mm512_movepi8_mask(input) == 0) {
        state.error = _mm512_or_si512(state.error, state.previousIncomplete);
        state.previous = input;
        return;
    }
    checkFull512(state, input, tables);
}

// As Avx2FeedTally, 64 bytes at a time.
struct Avx512FeedTally {
    std::uint64_t* before = nullptr;
    std::uint64_t total = 0;
    __mmask64 returns = 0;
};

template <bool counting>
QZ_AVX512 inline void tallyFeeds(Avx512FeedTally& tally, __m512i input) {
    if constexpr (counting) {
        tally.total +=
            static_cast<std::uint64_t>(__builtin_popcountll(_mm512_cmpeq_epi8_mask(input, _mm512_set1_epi8('\n'))));
        tally.returns |= _mm512_cmpeq_epi8_mask(input, _mm512_set1_epi8('\r'));
    }
}

template <bool counting>
QZ_AVX512 bool checkTextAvx512(const unsigned char* data, std::size_t size, Avx512FeedTally& tally) {
    const __m512i tables[3] = {loadTable512(kByte1High), loadTable512(kByte1Low), loadTable512(kByte2High)};
    Avx512Check state{_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512()};
    std::size_t i = 0;
    // Four blocks at a time: text with a non-ASCII letter now and then takes the full check
    // for all four instead of guessing block by block which way the ASCII test goes.
    for (; i + 256 <= size; i += 256) {
        const __m512i a = _mm512_loadu_si512(data + i);
        const __m512i b = _mm512_loadu_si512(data + i + 64);
        const __m512i c = _mm512_loadu_si512(data + i + 128);
        const __m512i d = _mm512_loadu_si512(data + i + 192);
        tallyFeeds<counting>(tally, a);
        tallyFeeds<counting>(tally, b);
        tallyFeeds<counting>(tally, c);
        tallyFeeds<counting>(tally, d);
        endChunk<counting>(tally, i + 256);
        if (_mm512_movepi8_mask(_mm512_ternarylogic_epi64(a, b, _mm512_or_si512(c, d), 0xFE)) == 0) {
            state.error = _mm512_or_si512(state.error, state.previousIncomplete);
            state.previousIncomplete = _mm512_setzero_si512();
            state.previous = d;
            continue;
        }
        checkFull512(state, a, tables);
        checkFull512(state, b, tables);
        checkFull512(state, c, tables);
        checkFull512(state, d, tables);
    }
    for (; i + 64 <= size; i += 64) {
        const __m512i input = _mm512_loadu_si512(data + i);
        tallyFeeds<counting>(tally, input);
        checkBlock512(state, input, tables);
    }
    if (i < size) {
        const __mmask64 present = (std::uint64_t{1} << (size - i)) - 1;
        const __m512i input = _mm512_maskz_loadu_epi8(present, data + i);
        tallyFeeds<counting>(tally, input);
        checkBlock512(state, input, tables);
    }
    state.error = _mm512_or_si512(state.error, state.previousIncomplete);
    return _mm512_test_epi8_mask(state.error, state.error) == 0;
}

QZ_AVX512 bool checkTextAvx512(const unsigned char* data, std::size_t size) {
    Avx512FeedTally noCounts;
    return checkTextAvx512<false>(data, size, noCounts);
}

// The AVX-512 check that fills a table of line feeds (see findInvalidUtf8CountingFeeds).
QZ_AVX512 bool countFeedsWhileCheckingAvx512(std::string_view text, std::uint64_t* before, bool& sawCarriageReturn) {
    Avx512FeedTally tally;
    tally.before = before;
    if (!checkTextAvx512<true>(reinterpret_cast<const unsigned char*>(text.data()), text.size(), tally)) return false;
    before[(text.size() + kFeedChunk - 1) / kFeedChunk] = tally.total;
    sawCarriageReturn = tally.returns != 0;
    return true;
}
#undef QZ_AVX512
#endif

}  // namespace

bool textCheckKernelAvailable(TextCheckKernel kernel) {
    switch (kernel) {
    case TextCheckKernel::portable:
        return true;
#if defined(__x86_64__)
    case TextCheckKernel::avx2:
        return __builtin_cpu_supports("avx2");
    case TextCheckKernel::avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    case TextCheckKernel::avx2:
    case TextCheckKernel::avx512:
        return false;
#endif
    }
    return false;
}

namespace {

std::size_t findWith(std::string_view text, TextCheckKernel kernel) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
#if defined(__x86_64__)
    // The vector kernels only tell whether the text is well-formed; where it stops being so is
    // found by the portable one.
    if (kernel == TextCheckKernel::avx512 && checkTextAvx512(data, text.size())) return kValidUtf8;
    if (kernel == TextCheckKernel::avx2 && checkTextAvx2(data, text.size())) return kValidUtf8;
#endif
    return findInvalidUtf8Scalar(data, text.size());
}

TextCheckKernel bestKernel() {
    static const TextCheckKernel kBest = textCheckKernelAvailable(TextCheckKernel::avx512) ? TextCheckKernel::avx512
                                         : textCheckKernelAvailable(TextCheckKernel::avx2) ? TextCheckKernel::avx2
                                                                                           : TextCheckKernel::portable;
    return kBest;
}

}  // namespace

std::size_t findInvalidUtf8(std::string_view text, TextCheckKernel kernel) { return findWith(text, kernel); }

std::size_t findInvalidUtf8(std::string_view text) { return findWith(text, bestKernel()); }

std::size_t findInvalidUtf8CountingFeeds(std::string_view text, FeedTable& feeds, TextCheckKernel kernel) {
    const std::size_t chunks = (text.size() + kFeedChunk - 1) / kFeedChunk;
    feeds.before.resize(chunks + 1);
    feeds.before[0] = 0;
#if defined(__x86_64__)
    // The vector kernels count on their way; where they find the text malformed, the portable
    // check finds the place.
    if (kernel == TextCheckKernel::avx512) {
        return countFeedsWhileCheckingAvx512(text, feeds.before.data(), feeds.sawCarriageReturn)
                   ? kValidUtf8
                   : findWith(text, TextCheckKernel::portable);
    }
    if (kernel == TextCheckKernel::avx2) {
        return countFeedsWhileCheckingAvx2(text, feeds.before.data(), feeds.sawCarriageReturn)
                   ? kValidUtf8
                   : findWith(text, TextCheckKernel::portable);
    }
#endif
    const std::size_t invalid = findWith(text, kernel);
    if (invalid != kValidUtf8) return invalid;
    std::uint64_t total = 0;
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        const std::string_view piece = text.substr(chunk * kFeedChunk, kFeedChunk);
        total += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
        feeds.before[chunk + 1] = total;
    }
    feeds.sawCarriageReturn = text.find('\r') != std::string_view::npos;
    return kValidUtf8;
}

std::size_t findInvalidUtf8CountingFeeds(std::string_view text, FeedTable& feeds) {
    return findInvalidUtf8CountingFeeds(text, feeds, bestKernel());
}

bool decodeUtf8(std::string_view text, std::u32string& out) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t value;
        const std::size_t length = sequenceAt(data + i, text.size() - i, &value);
        if (length == 0) return false;
        out.push_back(value);
        i += length;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace qz
