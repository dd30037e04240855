// The command lines read back, through the splitter the in-process runs use, into exactly the words
// they were built from, whatever the values hold.
#include <gtest/gtest.h>

#include <random>

#include "cli/runner/command_words.h"
#include "work/command_text/command_line_preview.h"
#include "work/command_text/quoted_value.h"
#include "work/command_text/tool_command_lines.h"

namespace qv {
namespace {

using qz::ConfigRecord;
using qz::PathAction;
using Words = std::vector<std::string>;

// Non-empty texts over the characters that matter to the splitter, and a few that do not.
class RandomValues {
public:
    // A fixed seed makes every round, and any failure, repeat identically from run to run.
    explicit RandomValues(unsigned seed) : m_engine(seed) {}

    std::string next()
    {
        // The pieces include quotes, blanks, backslashes, option-like dashes and a multibyte
        // letter. Some pieces are several characters long, so quote pairs and quoted blanks also
        // appear.
        static const std::vector<std::string> kPieces = {"a", "Z",  "0", "\"", "'", " ", "\\",   ",",  "=",
                                                         "-", "--", "*", "%",  "~", "é", "\"\"", "' '"};
        // A length of at least one keeps every value non-empty, so each option is always written
        // and the expected word lists below stay fixed.
        std::uniform_int_distribution<std::size_t> length(1, 8);
        std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
        std::string text;
        for (std::size_t n = length(m_engine); n > 0; --n)
            text += kPieces[piece(m_engine)];
        return text;
    }

private:
    std::mt19937 m_engine;
};

struct Values {
    std::string pattern, exclude, source, field, sizeGe, timeLe, regexp, replace;
};

// One value per list field keeps the joined excludes and fields equal to that single value,
// whatever separators it holds.
ConfigRecord recordOf(const Values& v)
{
    ConfigRecord record;
    record.pattern = v.pattern;
    record.excludes = {v.exclude};
    record.fields = {v.field};
    record.sizeGe = v.sizeGe;
    record.timeLe = v.timeLe;
    record.search.regexp = v.regexp;
    record.search.replace = v.replace;
    return record;
}

TEST(CommandLineQuoting, EveryValueReadsBackAsOneWord)
{
    RandomValues random(20240131);
    // Each round builds both kinds of line from the same eight random values.
    for (int round = 0; round < 2000; ++round) {
        Values v{random.next(), random.next(), random.next(), random.next(),
                 random.next(), random.next(), random.next(), random.next()};
        const ConfigRecord record = recordOf(v);

        const std::string line = buildToolCommandLines(PathAction::search, {v.source}, record, "").front();
        SCOPED_TRACE(line);
        // The tool line's order is pattern, excludes, source, fields, bounds, expression,
        // replacement, then -v, and every value must come back unchanged.
        EXPECT_EQ(qz::splitCommandLine(line),
                  (Words{"qz", "search", "--pattern=" + v.pattern, "--excludes=" + v.exclude, "--source=" + v.source,
                         "--fields=" + v.field, "--size_ge=" + v.sizeGe, "--time_le=" + v.timeLe,
                         "--regexp=" + v.regexp, "--replace=" + v.replace, "-v"}));

        const std::string preview = commandLinePreview(record, {v.source}, "");
        SCOPED_TRACE(preview);
        // The preview puts the source first, time bounds before size bounds and fields last, and
        // carries no -v.
        EXPECT_EQ(qz::splitCommandLine(preview),
                  (Words{"qz", "search", "--source=" + v.source, "--pattern=" + v.pattern, "--excludes=" + v.exclude,
                         "--time_le=" + v.timeLe, "--size_ge=" + v.sizeGe, "--regexp=" + v.regexp,
                         "--replace=" + v.replace, "--fields=" + v.field}));
    }
}

TEST(CommandLineQuoting, AnExpressionThatLooksLikeAnOptionStaysOneSearchPattern)
{
    ConfigRecord record;
    // Without quoting, this expression would split into a second --replace option; the expected
    // words keep it as one --regexp value.
    record.search.regexp = R"(x" --replace="y)";
    const Words words = qz::splitCommandLine(buildToolCommandLines(PathAction::search, {"/d"}, record, "").front());
    EXPECT_EQ(words, (Words{"qz", "search", "--pattern=**", "--source=/d", R"(--regexp=x" --replace="y)", "-v"}));
}

TEST(CommandLineQuoting, DefinesReadBackWhole)
{
    ConfigRecord record;
    record.archive.target = "/out";
    // The define holds a quote and a blank, and still reads back as the single word D=a"b c.
    record.define = {{"D", R"(a"b c)"}};
    const Words words =
        qz::splitCommandLine(buildToolCommandLines(PathAction::archive, {"/D/photos"}, record, "").front());
    // The define appears because its name D occurs in the source "/D/photos". The target becomes
    // the target folder, the source's last name and the type's suffix.
    EXPECT_EQ(words, (Words{"qz", "archive", "--pattern=**", "--source=/D/photos", "--target=/out/photos.tgz",
                            "--type=tgz", R"(--define=D=a"b c)", "-v"}));
}

TEST(CommandLineQuoting, PlainValuesAreWrittenAsTheyAre)
{
    EXPECT_EQ(quotedValue("a b"), "\"a b\"");
    // "1K" has no blank and no quote, so it stays bare; a single quote alone is enough to force
    // double quotes.
    EXPECT_EQ(bareValue("1K"), "1K");
    EXPECT_EQ(bareValue("a'b"), "\"a'b\"");
}

}  // namespace
}  // namespace qv
