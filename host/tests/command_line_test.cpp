/*
 * Checks the two command-line helpers against fixed inputs. strictUtf8 must return the exact text
 * for well-formed UTF-8 and an empty QString for anything malformed. programArguments must skip
 * argv[0] and turn each bad argument into an empty entry at its own position, so the arguments
 * after it keep their indexes.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(StrictUtf8, KeepsValidTextAndEmptiesTheRest)
{
    struct Case {
        const char* what;
        std::string bytes;
        QString text;
    };
    // An input that fails anywhere yields an empty result as a whole, never a partial decode:
    // "a\x80z" expects QString(), not "az".
    const Case kCases[] = {
        {"ascii", "--action", QStringLiteral("--action")},
        {"empty", "", QString()},
        {"two-byte and four-byte", "C:\\x\\\xc3\xa4\xf0\x9f\x98\x80.txt", QString::fromUtf8("C:\\x\\ä😀.txt")},
        {"byte-order mark kept", "\xef\xbb\xbfname", QString(QChar(0xFEFF)) + QStringLiteral("name")},
        {"lone continuation byte", "a\x80z", QString()},
        {"cut sequence", "ab\xe2\x82", QString()},
        {"overlong slash", "\xc0\xaf", QString()},
        {"encoded surrogate", "\xed\xa0\x80", QString()},
        {"past U+10FFFF", "\xf4\x90\x80\x80", QString()},
        {"latin-1 byte", "caf\xe9", QString()},
    };
    for (const Case& c : kCases) {
        // Every case goes through one EXPECT_EQ, so the trace adds the case name to each failure.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(strictUtf8(c.bytes), c.text);
    }
}

TEST(ProgramArguments, DropsTheProgramAndEmptiesInvalidArgumentsInPlace)
{
    char program[] = "quarvello";
    char action[] = "--action";
    char list[] = "list";
    char bad[] = "\xff\xfe";
    char source[] = "--source";
    char* argv[] = {program, action, list, bad, source, nullptr};
    EXPECT_EQ(programArguments(5, argv), (QStringList{"--action", "list", "", "--source"}));
    // With argc 1 only the program name is counted, so nothing is left; the nullptr keeps argv
    // shaped as main receives it.
    EXPECT_TRUE(programArguments(1, argv).isEmpty());
}

}  // namespace
}  // namespace qv
