// CRC-64/XZ: the published check value, the printed form, and both kernels against a bit-by-bit
// reference on random data of many lengths and split points.
#include "engine/hash/crc64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/hash/crc64_kernels.h"

namespace qz {
namespace {

// The checksum straight from its definition, one bit at a time.
std::uint64_t referenceCrc64(std::string_view bytes) {
    // The register starts at all ones, each byte is shifted out one bit at a time through the
    // reflected polynomial, and the result is complemented.
    std::uint64_t crc = ~std::uint64_t{0};
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xC96C5795D7870F42ull : 0);
    }
    return ~crc;
}

std::string randomBytes(std::mt19937_64& rng, std::size_t size) {
    std::string bytes(size, '\0');
    // Only the low byte of each 64-bit draw is kept.
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

TEST(Crc64, KnownValues) {
    struct Case {
        std::string_view input;
        std::uint64_t crc;
        std::string_view text;
    };
    // The empty input gives 0 because the all-ones start is complemented straight back, and 0
    // prints as "0".
    const Case kCases[] = {
        {"", 0, "0"},
        {"123456789", 0x995DC9BBDF1939FAull, "-7395533204333446662"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.input));
        EXPECT_EQ(crc64(c.input), c.crc);
        EXPECT_EQ(crc64Text(crc64(c.input)), c.text);
    }
}

TEST(Crc64, TextIsSignedDecimal) {
    struct Case {
        std::uint64_t crc;
        std::string_view text;
    };
    // These cases are the edges of the signed reading: the largest positive value, the bit pattern
    // that becomes the most negative value, and all ones, which becomes -1.
    const Case kCases[] = {
        {1, "1"},
        {0x7FFFFFFFFFFFFFFFull, "9223372036854775807"},
        {0x8000000000000000ull, "-9223372036854775808"},
        {0xFFFFFFFFFFFFFFFFull, "-1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(crc64Text(c.crc), c.text);
    }
}

TEST(Crc64, KernelsMatchReferenceOnRandomData) {
    // A fixed seed makes every run test the same bytes, so a failure can be reproduced.
    std::mt19937_64 rng(20240131);
    std::vector<std::size_t> sizes;
    // Every length from 0 to 600 covers tails of 0 to 7 bytes in the sliced kernel and both sides
    // of the 256-byte point at which the folded kernel stops falling back.
    for (std::size_t n = 0; n <= 600; ++n) sizes.push_back(n);
    for (std::size_t n : {1023u, 1024u, 1025u, 4096u + 7, 65536u + 129, 1u << 20}) sizes.push_back(n);

    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string data = randomBytes(rng, size);
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        const std::uint64_t expected = referenceCrc64(data);
        // The kernels take and return the raw register, so the test starts at all ones and
        // complements the result, as Crc64 does.
        EXPECT_EQ(~crc64_detail::updateSliced(~std::uint64_t{0}, bytes, size), expected);
        // The folded kernel is called only where this CPU can run its instructions.
        if (crc64_detail::hasFoldingKernel()) {
            EXPECT_EQ(~crc64_detail::updateFolded(~std::uint64_t{0}, bytes, size), expected);
        }
        EXPECT_EQ(crc64(data), expected);
    }
}

TEST(Crc64, PiecesGiveTheWholeChecksum) {
    std::mt19937_64 rng(7);
    const std::string data = randomBytes(rng, 300000);
    const std::uint64_t expected = referenceCrc64(data);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Crc64 crc;
        std::size_t at = 0;
        while (at < data.size()) {
            // In rounds 0 to 9 every piece is under 40 bytes, so the folded kernel always falls
            // back to the tables; larger pieces exercise folding. A piece of 0 bytes leaves the
            // register unchanged.
            const std::size_t piece = std::min<std::size_t>(data.size() - at, rng() % (round < 10 ? 40 : 70000));
            crc.update(data.data() + at, piece);
            at += piece;
        }
        EXPECT_EQ(crc.value(), expected);
    }
}

}  // namespace
}  // namespace qz
