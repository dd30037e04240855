/*
 * Tests EnvValues, a parsed set of KEY=value lines. It checks which bool spellings readBool
 * accepts and how comments, blank lines, CRLF endings, lines without '=' and repeated keys are
 * handled. It also checks that readInt gives 0 for a missing key and that loadEnvAsset reads the
 * packaged file or yields an empty set for a missing path.
 */
#include "core/app_config/env_values.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

TEST(EnvValues, ReadsBoolsByTheirSpellings)
{
    struct Case {
        const char* line;           // "" for no line
        std::optional<bool> value;  // none: the read fails
    };
    // A missing FLAG reads as false. true and false in lower, upper and capitalised forms are
    // accepted, as are 1 and 0. Spaces around the key and value are trimmed. "yes", an empty value
    // and "2" must fail.
    constexpr Case kCases[] = {
        {"", false},
        {"FLAG=true", true},
        {"FLAG=TRUE", true},
        {"FLAG=True", true},
        {"FLAG=1", true},
        {"FLAG=false", false},
        {"FLAG=FALSE", false},
        {"FLAG=0", false},
        {"FLAG = true ", true},
        {"FLAG=yes", std::nullopt},
        {"FLAG=", std::nullopt},
        {"FLAG=2", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        // OTHER=x comes first, so the FLAG line is parsed as a later line; for the "" case the
        // text holds OTHER alone and FLAG is absent.
        const EnvValues values = EnvValues::parse(QStringLiteral("OTHER=x\n") + QString::fromUtf8(c.line));
        if (c.value) {
            EXPECT_EQ(values.readBool(QStringLiteral("FLAG")), *c.value);
            continue;
        }
        // A failing read must throw EnvValueError with exactly this message; returning any value
        // is recorded as a failure.
        try {
            values.readBool(QStringLiteral("FLAG"));
            ADD_FAILURE() << "no error";
        } catch (const EnvValueError& error) {
            EXPECT_STREQ(error.what(), "Could not parse as a bool");
        }
    }
}

TEST(EnvValues, SkipsCommentsAndKeepsTheLastValue)
{
    // The text mixes a comment, a blank line, a repeated key, a line without '=' and a value that
    // itself holds '=', all with CRLF endings.
    const EnvValues values =
        EnvValues::parse(QStringLiteral("# a comment\r\n\r\nA=1\r\nnot a pair\r\nA=2\r\nURL=a=b\r\nLEVEL=3\r\n"));
    // The later A=2 replaces A=1, and URL is split at its first '=' only, which leaves "a=b" as
    // its value.
    EXPECT_EQ(values.value(QStringLiteral("A")), QStringLiteral("2"));
    EXPECT_EQ(values.value(QStringLiteral("URL")), QStringLiteral("a=b"));
    EXPECT_EQ(values.value(QStringLiteral("not a pair")), std::nullopt);
    EXPECT_EQ(values.readInt(QStringLiteral("LEVEL")), 3);
    // A missing key reads as 0 rather than failing, while a present value that is not a number
    // throws.
    EXPECT_EQ(values.readInt(QStringLiteral("MISSING")), 0);
    EXPECT_THROW(values.readInt(QStringLiteral("URL")), EnvValueError);
}

TEST(EnvValues, ThePackagedFileHoldsTheApplicationsKeys)
{
    const EnvValues values = loadEnvAsset();
    EXPECT_FALSE(values.readBool(QStringLiteral("HIVE_CLEAN_CRONTAB")));
    EXPECT_TRUE(values.readBool(QStringLiteral("LINUX_SANDBOX")));  // read on Linux only
    EXPECT_EQ(values.readInt(QStringLiteral("LOG_APP_LIFECYCLE_LISTENER")), 0);
    EXPECT_TRUE(values.value(QStringLiteral("LINUX_SANDBOX")).has_value());
}

TEST(EnvValues, AMissingFileReadsAsEmpty)
{
    QTemporaryDir dir;
    // A path inside the temporary directory that was never created.
    const EnvValues values = loadEnvAsset(dir.filePath(QStringLiteral("missing.env")));
    EXPECT_EQ(values.value(QStringLiteral("HIVE_CLEAN_CRONTAB")), std::nullopt);
    EXPECT_FALSE(values.readBool(QStringLiteral("HIVE_CLEAN_CRONTAB")));
}

}  // namespace
}  // namespace qv
