// DPAPI sealing on the system's own implementation: what is sealed opens again, and only unchanged
// with the same entropy.
#include "platform/token_vault/dpapi_seal.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(DpapiSealTest, SealedBytesOpenToTheSameBytes)
{
    // The cases are empty input, short text, four bytes with an embedded NUL and 0xff (the length
    // is given so the NUL does not end the string), and a buffer larger than 65535 bytes.
    const std::string cases[] = {"", "token-123", std::string("a\0b\xff", 4), std::string(70000, 'x')};
    for (const std::string& plain : cases) {
        SCOPED_TRACE(plain.size());
        const SealResult sealed = dpapiSeal(plain, "access_token");
        ASSERT_TRUE(sealed.ok) << sealed.error;
        // An empty plain text is skipped because find("") always returns 0.
        if (!plain.empty()) {
            EXPECT_EQ(sealed.bytes.find(plain), std::string::npos) << "kept in the clear";
        }
        const SealResult opened = dpapiOpen(sealed.bytes, "access_token");
        ASSERT_TRUE(opened.ok) << opened.error;
        EXPECT_EQ(opened.bytes, plain);
    }
}

TEST(DpapiSealTest, ChangedBytesOrOtherEntropyAreRefused)
{
    const SealResult sealed = dpapiSeal("secret", "access_token");
    ASSERT_TRUE(sealed.ok);
    std::string tampered = sealed.bytes;
    // Flips the lowest bit of the last byte.
    tampered[tampered.size() - 1] = static_cast<char>(tampered.back() ^ 0x01);
    EXPECT_FALSE(dpapiOpen(tampered, "access_token").ok);
    // Cut to half its length, then the right bytes with the wrong entropy, then text that was
    // never sealed.
    EXPECT_FALSE(dpapiOpen(sealed.bytes.substr(0, sealed.bytes.size() / 2), "access_token").ok);
    EXPECT_FALSE(dpapiOpen(sealed.bytes, "refresh_token").ok);
    EXPECT_FALSE(dpapiOpen("not a sealed blob", "access_token").ok);
}

}  // namespace
}  // namespace qv
