/*
 * Checks the argument message codec: decodeArgumentMessage answers a list only for one JSON array
 * whose items are all texts and whose size is within kMaxArgumentMessageBytes, and nullopt for
 * anything else; a list put through encodeArgumentMessage decodes back unchanged.
 */
#include "platform/single_instance/argument_message.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ArgumentMessageTest, DecodesOnlyOneArrayOfTexts)
{
    struct Case {
        const char* what;
        QByteArray message;
        std::optional<QStringList> args;
    };
    // The "too long" case wraps kMaxArgumentMessageBytes letters in quotes and brackets, so the
    // whole message is four bytes past the limit; the NUL case shows a text holding a NUL
    // character is refused even though it is valid JSON.
    const Case kCases[] = {
        {"texts", R"(["--action","list"])", QStringList{QStringLiteral("--action"), QStringLiteral("list")}},
        {"empty array", "[]", QStringList{}},
        {"not json", "not json", std::nullopt},
        {"object", R"({"a":"b"})", std::nullopt},
        {"nested array", R"([["a"]])", std::nullopt},
        {"null item", R"(["a",null])", std::nullopt},
        {"a source holding NUL", R"(["--source","/tmp/a\u0000/etc"])", std::nullopt},
        {"trailing garbage", R"(["a"]x)", std::nullopt},
        {"too long", "[\"" + QByteArray(kMaxArgumentMessageBytes, 'a') + "\"]", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeArgumentMessage(c.message), c.args);
    }
}

TEST(ArgumentMessageTest, RoundTripsLineBreaksAndNonAsciiTexts)
{
    // The second text mixes characters JSON must escape (backslash, CR LF, quotes) with a
    // non-ASCII letter, so equality after the round trip shows none of them is altered or lost.
    const QStringList args{QStringLiteral("--source"), QStringLiteral("C:\\x\r\n/tmp/\u00e9\"q\"")};
    EXPECT_EQ(decodeArgumentMessage(encodeArgumentMessage(args)), args);
}

}  // namespace
}  // namespace qv
