/*
 * Tests maskPasswords on command lines, quoted values, YAML texts and look-alike names, and checks
 * that PasswordMaskingLogger masks every call's text before the inner ConsoleBufferLogger gets it.
 */
#include "engine/loggers/password_mask.h"

#include "engine/loggers/sink_logger.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(MaskPasswords, HidesEachValueToItsEnd) {
    struct Case {
        const char* text;
        const char* masked;
    };
    // A quoted value is skipped whole, even with the other quote kind inside, and an empty option
    // value is still masked. An empty quoted YAML value, a bare key, a key after "- " and a longer
    // key name stay unchanged.
    constexpr Case kCases[] = {
        {"qz archive . --password=abc", "qz archive . --password=*****"},
        {"qz archive . --password=abc -v", "qz archive . --password=***** -v"},
        {"--password=\"a b\" next", "--password=***** next"},
        {"--password='x \"y'z tail", "--password=***** tail"},
        {"a --password= b", "a --password=***** b"},
        {"--password=1 --password=2", "--password=***** --password=*****"},
        {"[qz x --password=*****, qz y --password=*****]", "[qz x --password=*****, qz y --password=*****]"},
        {"--password=*****x", "--password=*****"},
        {"i, run: qz list . --pass=1", "i, run: qz list . --pass=1"},
        {"", ""},
        {"archive:\n  type: tgz\n  password: s3cret\n", "archive:\n  type: tgz\n  password: *****\n"},
        {"  password: \"a b\"\r\nnext: 1", "  password: *****\r\nnext: 1"},
        {"  password: \"\"\n  password:\n", "  password: \"\"\n  password:\n"},
        {"commands:\n  - qz archive . --password=\"x y\" -v\n", "commands:\n  - qz archive . --password=***** -v\n"},
        {"mypassword: x\n- password: y", "mypassword: x\n- password: y"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(maskPasswords(c.text), c.masked);
    }
}

TEST(PasswordMaskingLogger, MasksEveryKindOfText) {
    ConsoleBufferLogger inner;
    PasswordMaskingLogger logger(inner);
    logger.writeLine("w --password=1");
    logger.detailLine("d --password=2");
    logger.errorLine("e --password=3");
    // The note stays current in the inner logger; the next write ends it with an empty finish,
    // which writes nothing.
    logger.progress("p --password=4");
    logger.write("raw --password=5\n");
    EXPECT_EQ(inner.contents(),
              "w --password=*****\nd --password=*****\ne --password=*****\np --password=*****...\n"
              "raw --password=*****\n");
}

}  // namespace
}  // namespace qz
