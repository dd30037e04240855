// Counting and finding line ends; the counting runs 16, 32 or 64 bytes at a time.
#include "engine/search/line_ends.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qz {

namespace {

// Counts byte by byte, and also counts the last few bytes for the vector kernels. Example:
// "a\r\nb\rc" gives 2, the "\n" and the lone "\r"; the "\r" before "\n" is not counted.
std::uint64_t countPortable(const char* begin, const char* end, bool hasCarriageReturns) {
    std::uint64_t count = 0;
    for (const char* p = begin; p < end; ++p) {
        // A "\r" in the last place counts as lone because p + 1 == end: nothing past the range is
        // read.
        if (*p == '\n' || (hasCarriageReturns && *p == '\r' && (p + 1 == end || p[1] != '\n'))) ++count;
    }
    return count;
}

#if defined(__x86_64__)
// Sixteen bytes at a time into per-byte counters, summed before any can overflow.
__attribute__((target("sse2"))) std::uint64_t countSse2(const char* begin, const char* end, bool hasCr) {
    std::uint64_t count = 0;
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    // The loop needs seventeen bytes, not sixteen, because the "\r" test reads the sixteen bytes
    // from begin + 1. Stopping here leaves 1 to 16 bytes, or all of a shorter range, for
    // countPortable.
    while (end - begin >= 17) {
        __m128i counters = _mm_setzero_si128();
        // A line end adds one to its 8-bit counter each round, so 255 rounds is the most a counter
        // can take without wrapping.
        for (int round = 0; round < 255 && end - begin >= 17; ++round, begin += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
            __m128i ends = _mm_cmpeq_epi8(bytes, lf);
            if (hasCr) {
                const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + 1));
                ends = _mm_or_si128(ends, _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr)));
            }
            // cmpeq gives 0xFF (-1) at each line end, so subtracting it adds one to that byte's
            // counter.
            counters = _mm_sub_epi8(counters, ends);
        }
        // Summing against zero adds the eight counters of each half into its own 64-bit lane; the
        // two lanes are added below.
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    return count + countPortable(begin, end, hasCr);
}

// As countSse2, 32 bytes at a time; the last places of a range of 32 bytes or more are counted
// from the 32 bytes that end it, less those counted before.
__attribute__((target("avx2,popcnt"))) std::uint64_t countAvx2(const char* begin, const char* end, bool hasCr) {
    // The tail step below loads the last 32 bytes of the range, so it needs at least 32.
    if (end - begin < 32) return countPortable(begin, end, hasCr);
    std::uint64_t count = 0;
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    // The loop needs 33 bytes for the same reason as in countSse2. It leaves 1 to 32 bytes, so
    // `done` is 0 to 31.
    while (end - begin >= 33) {
        __m256i counters = _mm256_setzero_si256();
        for (int round = 0; round < 255 && end - begin >= 33; ++round, begin += 32) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(begin));
            __m256i ends = _mm256_cmpeq_epi8(bytes, lf);
            if (hasCr) {
                const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(begin + 1));
                ends = _mm256_or_si256(ends,
                                       _mm256_andnot_si256(_mm256_cmpeq_epi8(next, lf), _mm256_cmpeq_epi8(bytes, cr)));
            }
            counters = _mm256_sub_epi8(counters, ends);
        }
        const __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
        const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        count += static_cast<std::uint64_t>(_mm_cvtsi128_si64(half)) +
                 static_cast<std::uint64_t>(_mm_extract_epi64(half, 1));
    }
    // The last 32 bytes of the range, of which the first `done` (0 to 31) were counted above.
    const auto done = static_cast<unsigned>(32 - (end - begin));
    // Example: for 40 bytes the loop counts 32 and leaves 8, so done is 24, and the shift keeps
    // only the bits of the last 8 bytes.
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(end - 32));
    const auto lfs = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lf)));
    std::uint32_t ends = lfs;
    if (hasCr) {
        // A "\r" ends a line unless "\n" follows; the last one is followed by nothing counted here.
        const auto crs = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, cr)));
        // Bit i of lfs >> 1 is the "\n" at i + 1. Bit 31 is always clear, so a "\r" in the last
        // place counts as lone.
        ends |= crs & ~(lfs >> 1);
    }
    return count + static_cast<std::uint64_t>(_mm_popcnt_u32(ends >> done));
}

#define QZ_AVX512 __attribute__((target("avx512f,avx512bw,popcnt")))

// The count, plus what one 64-byte step passes to the next.
struct MaskCount {
    std::uint64_t count = 0;
    // 1 when the previous step's last byte was "\r", which that step counted as lone.
    std::uint64_t lastWasCr = 0;
};

// Every "\n" of 64 bytes, and every "\r" not followed by "\n" (for a "\r" in the last place the
// next 64 bytes decide).
QZ_AVX512 inline void countMasks(MaskCount& state, __m512i bytes, bool hasCr) {
    const std::uint64_t lfs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
    state.count += static_cast<std::uint64_t>(_mm_popcnt_u64(lfs));
    if (hasCr) {
        const std::uint64_t crs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r'));
        state.count += static_cast<std::uint64_t>(_mm_popcnt_u64(crs & ~(lfs >> 1)));
        // Example: a step ending in "\r" counts 1. If the next step starts with "\n", it counts
        // that "\n" and takes the 1 back, so the pair makes one end.
        state.count -= state.lastWasCr & lfs & 1;  // its "\r" was counted alone
        state.lastWasCr = crs >> 63;
    }
}

QZ_AVX512 std::uint64_t countAvx512(const char* begin, const char* end, bool hasCr) {
    MaskCount state;
    for (; end - begin >= 64; begin += 64) countMasks(state, _mm512_loadu_si512(begin), hasCr);
    if (begin < end) {
        // Fewer than 64 bytes remain, so the shift is below 64. Bytes past `end` load as zero and
        // match neither "\n" nor "\r", so a final "\r" counts as lone, as in the other kernels.
        const __mmask64 present = (std::uint64_t{1} << (end - begin)) - 1;
        countMasks(state, _mm512_maskz_loadu_epi8(present, begin), hasCr);
    }
    return state.count;
}
#undef QZ_AVX512
#endif

// Chosen once, on the first call, trying the fastest kernel first.
LineCountKernel bestKernel() {
    static const LineCountKernel kBest = lineCountKernelAvailable(LineCountKernel::avx512) ? LineCountKernel::avx512
                                         : lineCountKernelAvailable(LineCountKernel::avx2) ? LineCountKernel::avx2
                                         : lineCountKernelAvailable(LineCountKernel::sse2) ? LineCountKernel::sse2
                                                                                           : LineCountKernel::portable;
    return kBest;
}

}  // namespace

bool lineCountKernelAvailable(LineCountKernel kernel) {
    switch (kernel) {
    case LineCountKernel::portable:
        return true;
#if defined(__x86_64__)
    case LineCountKernel::sse2:
        return __builtin_cpu_supports("sse2");
    case LineCountKernel::avx2:
        return __builtin_cpu_supports("avx2");
    case LineCountKernel::avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("popcnt");
#else
    case LineCountKernel::sse2:
    case LineCountKernel::avx2:
    case LineCountKernel::avx512:
        return false;
#endif
    }
    // Reached only with a value outside the enum.
    return false;
}

std::uint64_t countLineEnds(const char* begin, const char* end, bool hasCarriageReturns, LineCountKernel kernel) {
    switch (kernel) {
#if defined(__x86_64__)
    case LineCountKernel::avx512:
        return countAvx512(begin, end, hasCarriageReturns);
    case LineCountKernel::avx2:
        return countAvx2(begin, end, hasCarriageReturns);
    case LineCountKernel::sse2:
        return countSse2(begin, end, hasCarriageReturns);
#endif
    // Covers portable, and every vector kernel off x86-64, where the cases above are not compiled.
    default:
        return countPortable(begin, end, hasCarriageReturns);
    }
}

std::uint64_t countLineEnds(const char* begin, const char* end, bool hasCarriageReturns) {
    return countLineEnds(begin, end, hasCarriageReturns, bestKernel());
}

// Example: for "ab\ncd\ref" from 0 to 8, the last "\n" is at 2, so start becomes 3; the "\r" at 5
// then makes it 6.
std::size_t lineStartBefore(const char* data, std::size_t from, std::size_t to, bool hasCarriageReturns) {
    std::size_t start = from;
    if (const void* lf = ::memrchr(data + from, '\n', to - from)) {
        start = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
    }
    // The "\r" search covers only what follows the last "\n", since an earlier "\r" cannot be the
    // later end. In "\r\n" the "\n" comes last, so the "\n" sets the start.
    if (hasCarriageReturns) {
        if (const void* cr = ::memrchr(data + start, '\r', to - start)) {
            start = static_cast<std::size_t>(static_cast<const char*>(cr) - data) + 1;
        }
    }
    return start;
}

std::size_t lineEndFrom(const char* data, std::size_t from, std::size_t size, bool hasCarriageReturns) {
    std::size_t end = size;
    if (const void* lf = std::memchr(data + from, '\n', size - from)) {
        end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
    }
    // The "\r" search stops at the "\n" found, so the end is whichever comes first. For "ab\r\ncd"
    // from 0 it is 2, the "\r".
    if (hasCarriageReturns) {
        if (const void* cr = std::memchr(data + from, '\r', end - from)) {
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        }
    }
    return end;
}

// Steps over the end at `end`: two bytes for "\r\n", one otherwise. In the example above, end 2
// gives 4; an `end` at or past `size` means no line end, so the result is `size`.
std::size_t nextLineStart(const char* data, std::size_t end, std::size_t size) {
    if (end >= size) return size;
    if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') return end + 2;
    return end + 1;
}

}  // namespace qz
