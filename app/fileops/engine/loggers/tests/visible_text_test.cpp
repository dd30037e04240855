/*
 * Tests visibleText, isVisible and forEachLine: which bytes get escaped and how, that every
 * escaped form stays the same when escaped again, that the word-at-a-time scan finds a control
 * wherever it falls, and where a text is split into lines.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loggers/visible_text.h"

namespace qz {
namespace {

TEST(VisibleTextTest, ControlsAndStrayBytesShowEscapedEverythingElseAsItIs) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case kCases[] = {
        {"", ""},
        {"%USERPROFILE%\\Documents\\a.txt", "%USERPROFILE%\\Documents\\a.txt"},  // the backslash stays
        {"C:\\new\\x1b.txt", "C:\\new\\x1b.txt"},
        {"gr\xC3\xBC\xC3\x9F \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
         "gr\xC3\xBC\xC3\x9F \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80"},
        {"\xC2\xA0nbsp \xEF\xBF\xBD", "\xC2\xA0nbsp \xEF\xBF\xBD"},  // U+00A0 and U+FFFD are no controls
        {"evil\ne, forged error line", "evil\\ne, forged error line"},
        {"cr\roverwrite", "cr\\roverwrite"},
        {"tab\there", "tab\\there"},
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
        {"c1 \xC2\x80 \xC2\x85 \xC2\x9B", "c1 \\u0080 \\u0085 \\u009b"},
        {"bad\xFF\xFE.txt", "bad\\xff\\xfe.txt"},
        {"lone \x80 cont", "lone \\x80 cont"},
        {"cut \xE2\x82", "cut \\xe2\\x82"},  // a sequence cut short
        {"overlong \xC0\xAF \xE0\x80\xAF", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
        {"past max \xF4\x90\x80\x80", "past max \\xf4\\x90\\x80\\x80"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(visibleText(c.text), c.shown);
        // isVisible must be true exactly for the texts that visibleText leaves unchanged.
        EXPECT_EQ(isVisible(c.text), c.text == c.shown);
        // The shown text is its own shown form: the rule applied again changes nothing.
        EXPECT_TRUE(isVisible(c.shown));
        EXPECT_EQ(visibleText(c.shown), c.shown);
    }
}

TEST(VisibleTextTest, AControlIsFoundAtEveryPlaceOfALongText) {
    // The scan reads eight bytes at a time: a control at each place of a word and in the tail.
    for (const char control : {'\n', '\x1b', '\x7f', '\0'}) {
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text(40, 'a');
            text[at] = control;
            SCOPED_TRACE(at);
            EXPECT_FALSE(isVisible(text));
            const std::string shown = visibleText(text);
            EXPECT_TRUE(isVisible(shown));
            // The text is 40 bytes with one control. A newline becomes the two characters \n,
            // giving 41; each of the other three becomes a four-character \xNN, giving 43.
            EXPECT_EQ(shown.size(), control == '\n' ? 41u : 43u);
        }
    }
    // Tilde and blank are the highest and lowest printable ASCII bytes, so long runs of them must
    // pass the scan.
    EXPECT_TRUE(isVisible(std::string(100, '~')));
    EXPECT_TRUE(isVisible(std::string(100, ' ')));
}

TEST(VisibleTextTest, ATextOfSeveralLinesIsSplitAtEachLineEnd) {
    const auto pieces = [](std::string_view text) {
        std::vector<std::string> found;
        forEachLine(text, [&](std::string_view line) { found.emplace_back(line); });
        return found;
    };
    // An empty text still gives one empty piece, and a final newline leaves an empty last piece. A
    // \r is dropped only when it comes just before \n; a lone \r stays inside its line.
    EXPECT_EQ(pieces(""), std::vector<std::string>{""});
    EXPECT_EQ(pieces("one"), std::vector<std::string>{"one"});
    EXPECT_EQ(pieces("a\nb\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(pieces("a\r\nb\rc"), (std::vector<std::string>{"a", "b\rc"}));
}

}  // namespace
}  // namespace qz
