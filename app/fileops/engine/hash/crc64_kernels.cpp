// CRC-64/XZ kernels. The folding kernel keeps eight 128-bit lanes of the message reduced modulo the
// polynomial, multiplies them forward with carry-less multiplication and hands the last 16 bytes of
// the folded value to the table kernel, which needs no final Barrett reduction.
#include "engine/hash/crc64_kernels.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qz::crc64_detail {

namespace {

constexpr std::uint64_t kReflectedPoly = 0xC96C5795D7870F42ull;
constexpr std::uint64_t kNormalPoly = 0x42F0E1EBA9EA3693ull;

using Tables = std::array<std::array<std::uint64_t, 256>, 8>;

constexpr Tables makeTables() {
    Tables t{};
    for (std::uint64_t i = 0; i < 256; ++i) {
        std::uint64_t crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? kReflectedPoly : 0);
        t[0][i] = crc;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xff];
    }
    return t;
}

constexpr Tables kTables = makeTables();

std::uint64_t loadLittle64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

std::uint64_t updateSliced(std::uint64_t reg, const unsigned char* data, std::size_t size) {
    const auto& t = kTables;
    while (size >= 8) {
        std::uint64_t v;
        std::memcpy(&v, data, 8);
        if constexpr (std::endian::native != std::endian::little) v = loadLittle64(data);
        reg ^= v;
        reg = t[7][reg & 0xff] ^ t[6][(reg >> 8) & 0xff] ^ t[5][(reg >> 16) & 0xff] ^ t[4][(reg >> 24) & 0xff] ^
              t[3][(reg >> 32) & 0xff] ^ t[2][(reg >> 40) & 0xff] ^ t[1][(reg >> 48) & 0xff] ^ t[0][reg >> 56];
        data += 8;
        size -= 8;
    }
    while (size-- > 0) reg = t[0][(reg ^ *data++) & 0xff] ^ (reg >> 8);
    return reg;
}

#if defined(__x86_64__)

namespace {

// x^n modulo the polynomial, bit-reversed into the reflected form the lanes use.
constexpr std::uint64_t reflectedPowerOfX(unsigned n) {
    std::uint64_t r = 1;
    for (unsigned i = 0; i < n; ++i) r = (r << 1) ^ ((r >> 63) ? kNormalPoly : 0);
    std::uint64_t reflected = 0;
    for (int bit = 0; bit < 64; ++bit) reflected |= ((r >> bit) & 1) << (63 - bit);
    return reflected;
}

// A lane moved forward by `bytes`: its high-degree half times x^(8*bytes+64) plus its low-degree
// half times x^(8*bytes); one power less each, because the reflected product comes out one bit short.
struct FoldConstants {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr FoldConstants foldBy(unsigned bytes) {
    return {reflectedPowerOfX(8 * bytes + 63), reflectedPowerOfX(8 * bytes - 1)};
}

constexpr FoldConstants kFold128 = foldBy(128);
constexpr FoldConstants kFold16 = foldBy(16);

__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i lane, __m128i k, __m128i next) {
    const __m128i high = _mm_clmulepi64_si128(lane, k, 0x00);
    const __m128i low = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

bool hasFoldingKernel() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1"); }

__attribute__((target("pclmul,sse4.1"))) std::uint64_t updateFolded(std::uint64_t reg, const unsigned char* data,
                                                                    std::size_t size) {
    if (size < 256) return updateSliced(reg, data, size);

    // The register stands for the bytes already seen: adding it to the next eight bytes lets the
    // rest of the message be treated as a CRC with a zero start.
    __m128i lanes[8];
    for (int i = 0; i < 8; ++i) lanes[i] = load(data + 16 * i);
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi64_si128(static_cast<long long>(reg)));
    data += 128;
    size -= 128;

    const __m128i k128 = _mm_set_epi64x(static_cast<long long>(kFold128.low), static_cast<long long>(kFold128.high));
    while (size >= 128) {
        for (int i = 0; i < 8; ++i) lanes[i] = fold(lanes[i], k128, load(data + 16 * i));
        data += 128;
        size -= 128;
    }

    const __m128i k16 = _mm_set_epi64x(static_cast<long long>(kFold16.low), static_cast<long long>(kFold16.high));
    __m128i acc = lanes[0];
    for (int i = 1; i < 8; ++i) acc = fold(acc, k16, lanes[i]);
    while (size >= 16) {
        acc = fold(acc, k16, load(data));
        data += 16;
        size -= 16;
    }

    // The folded value is congruent to everything so far; its CRC from a zero register is the
    // register for the bytes still left.
    unsigned char folded[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(folded), acc);
    return updateSliced(updateSliced(0, folded, 16), data, size);
}

#else

bool hasFoldingKernel() { return false; }

std::uint64_t updateFolded(std::uint64_t reg, const unsigned char* data, std::size_t size) {
    return updateSliced(reg, data, size);
}

#endif

}  // namespace qz::crc64_detail
