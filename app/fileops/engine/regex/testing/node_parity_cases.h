// The patterns, flags and subjects on which node's RegExp is the judge: each case touches a point
// where PCRE2's defaults differ from ECMAScript or where a search takes a shortcut.
#pragma once

#include <string>
#include <string_view>

#include "engine/regex/ecma_pattern.h"

namespace qz::testing {

// The flags of a flags text as JavaScript writes them ("imsu").
inline RegExpFlags flagsFromLetters(std::string_view letters) {
    RegExpFlags flags;
    flags.ignoreCase = letters.find('i') != std::string_view::npos;
    flags.multiLine = letters.find('m') != std::string_view::npos;
    flags.dotAll = letters.find('s') != std::string_view::npos;
    flags.unicode = letters.find('u') != std::string_view::npos;
    return flags;
}

struct ParityCase {
    const char* pattern;
    const char* flags;
    std::string subject;
};

inline const ParityCase kParityCases[] = {
    // A byte order mark is a character like any other, also at the start of a file or a line.
    {"^\\uFEFF", "",
     "\xEF\xBB\xBF"
     "bom"},
    {"^b", "",
     "\xEF\xBB\xBF"
     "b"},
    {"^\\s", "",
     "\xEF\xBB\xBF"
     "x"},
    {"^.b", "m",
     "\xEF\xBB\xBF"
     "b\n\xEF\xBB\xBF"
     "c"},
    {"\\s{2}", "", "\xEF\xBB\xBF "},
    {"^\\S+$", "",
     "\xEF\xBB\xBF"
     "ab"},
    // What "." matches.
    {".", "", "\r"},
    {".", "", "\xE2\x80\xA8"},
    {".", "", "\xC2\x85"},
    {".", "", "\x0B\x0C"},
    {".", "s", "\n"},
    {"a.c", "", "a\nc a-c"},
    {"a.c", "s",
     "a\xE2\x80\xA9"
     "c"},
    // What "\s" matches.
    {"\\s+", "",
     "a\xC2\xA0\xC2\xA0"
     "b"},
    {"\\s", "", "x\xC2\x85"},
    {"\\s", "", "x\xEF\xBB\xBF"},
    {"\\S+", "", " x\xE3\x80\x80y"},
    {"[\\s]+", "",
     "a \xE2\x80\x83"
     "b"},
    {"[^\\s]+", "",
     "\xC2\xA0"
     "ab\xC2\xA0"},
    {"[\\S\\d]+", "", " ab1 "},
    {"[^\\S]+", "",
     "ab \t\xC2\xA0"
     "cd"},
    {"\\v", "", "a\n\x0B"},
    // "^" and "$", with and without m.
    {"a$", "", "a\n"},
    {"^b", "", "a\nb"},
    {"^b", "m", "a\nb"},
    {"^b", "m", "a\rb"},
    {"^b", "m",
     "a\xE2\x80\xA8"
     "b"},
    {"a$", "m", "a\r\nb"},
    {"^$", "m", "a\r\nb"},
    {"$", "m", "a\nb\r\nc"},
    {"^", "m", "a\n\nb"},
    // Empty classes and unset back references.
    {"[]", "", "abc"},
    {"[^]", "", "\n"},
    {"a[]b|c", "", "abc"},
    {"[]a]", "", "a]"},
    {"(a)?b\\1", "", "b"},
    {"\\1(a)", "", "a"},
    {"(?:(a)|b)\\1c", "", "bc"},
    {"(a)|\\1b", "", "b"},
    // Case folding.
    {"\xC3\xA9", "i", "\xC3\x89"},
    {"\xCE\xA3", "i", "\xCF\x82"},
    {"stra\xC3\x9F"
     "e",
     "i", "STRASSE"},
    {"[a-z]+", "i", "ABC"},
    {"\\w+", "i",
     "\xC3\x80"
     "B"},
    {"(a)\\1", "i", "aA"},
    // Escapes.
    {"\\u{1F600}", "u", "\xF0\x9F\x98\x80"},
    {"\\ud83d\\ude00", "", "\xF0\x9F\x98\x80"},
    {"\\ud83d\\ude00", "u", "\xF0\x9F\x98\x80"},
    {"\\x41\\u0042", "", "AB"},
    {"\\x4", "", "x4"},
    {"\\u12", "", "u12"},
    {"\\h", "", "h\t"},
    {"\\A\\Z\\e\\a", "", "AZea"},
    {"\\Qa\\E", "", "QaE"},
    {"\\101", "", "A"},
    {"\\8", "", "8"},
    {"\\0", "", std::string("a\0", 2)},
    {"\\c1", "", "\\c1"},
    {"\\cJ", "", "\n"},
    {"[\\c1]", "", "\x11"},
    {"[\\b]", "", "\b"},
    {"\\10", "", "\b"},
    {"(a)\\10", "", "a\b"},
    {"\\/", "", "/"},
    {"[\\-]", "u", "-"},
    // Quantifiers and braces.
    {"a{,3}", "", "a{,3}"},
    {"a{2,}", "", "aaaa"},
    {"a{2}?", "", "aaa"},
    {"x{", "", "x{"},
    {"}", "", "}"},
    {"]", "", "]"},
    {"(?=a)*b", "", "b"},
    // Groups and look-arounds.
    {"(?<=a)b", "", "ab"},
    {"(?<!a)b", "", "ab cb"},
    {"(?<year>\\d{4})-\\k<year>", "", "2024-2024"},
    {"\\k", "", "k"},
    {"\\k<a>(?<a>x)", "", "x"},
    // Classes with class escapes.
    {"[a-\\d]+", "", "a-1"},
    {"[\\w-]+", "", "a-b"},
    {"[\\d-z]+", "", "1-z"},
    // Empty matches in a global replacement.
    {"x*", "", "abc"},
    {"a*?", "", "aaa"},
    {"a|", "", "bab"},
    {"\\b", "", "ab cd"},
    {"\\B", "", "ab"},
    {"", "", "ab"},
    {"(?:)", "", "ab"},
    // ASCII word and digit classes.
    {"\\b\xC3\xA9", "", "a\xC3\xA9 \xC3\xA9"},
    {"\\w+", "", "na\xC3\xAFve"},
    {"\\d+", "",
     "\xD9\xA3\xD9\xA4"
     "5"},
    // Unicode properties.
    {"\\p{L}+", "u",
     "ab1\xC3\xA7"
     "d"},
    {"\\P{L}+", "u",
     "ab12\xC3\xA7"
     "d"},
    {"[\\p{L}\\d]+", "u", " a1\xC3\xA7 "},
    {"\\p{Script=Greek}+", "u", "ab\xCE\xB3\xCE\xB4"},
    {"\\p{Lu}", "u", "aB"},
    {"\\p{General_Category=Decimal_Number}+", "u", "x\xD9\xA1\xD9\xA2"},
    {"\\p{Letter}\\p{gc=Lu}", "u", "1aB"},
    {"\\p{Cased_Letter}+", "u", "1aB"},
    // Every kind of escape followed by a counted quantifier: the quantifier repeats the escape.
    {"\\d{3}", "", "100"},
    {"\\d{3}", "", "10 x"},
    {"\\D{2}", "", "1ab"},
    {"\\w{3}", "", "ab-cde"},
    {"\\W{2}", "", "a--b"},
    {"\\s{2}", "", "a \t b"},
    {"\\S{3}", "", "ab c"},
    {"[0-9]{3}", "", "100"},
    {"[A-Z]{3}-[0-9]{4,6}", "", "ref ABC-12345 end"},
    {"[A-Z]{3}-[0-9]{4,6}", "", "AB-1234 ABC-123"},
    {"a\\x62", "", "xaby"},
    {"\\x41{2}", "", "AAA"},
    {"\\x4{2}", "", "x44"},
    {"\\u0041{2}", "", "bAA"},
    {"\\u12{2}", "", "u122"},
    {"\\u{3}", "", "uuu"},
    {"\\u{1F600}", "", "u{1F600}"},
    {"\\cI", "", "a\tb"},
    {"\\cI{2}", "", "\t\t"},
    {"\\cj{2}", "", "\n\n"},
    {"\\c1{2}", "", "\\c11"},
    {"\\101{2}", "", "AA"},
    {"\\0{2}", "", std::string("\0\0", 2)},
    {"\\t{2}", "", "a\t\t"},
    {"\\f{1,}", "", "\f"},
    {"\\v{2}", "", "\v\v"},
    {"\\.{3}", "", "a...b"},
    {"\\/{2}", "", "http://x"},
    {"\\-{2}", "", "a--"},
    {"\\n{2}", "", "a\n\nb"},
    {"\\r\\n{1,}", "", "a\r\nb"},
    {"\\x{2}", "", "xx"},
    {"\\8{2}", "", "88"},
    {"\\k{2}", "", "kk"},
    {"\\p{2}", "", "pp"},
    {"\\P{Lu}", "", "P{Lu}"},
    {"\\b{2}", "", ""},
    {"[\\d]{3}", "", "123"},
    {"[^a]{2}", "", "aab"},
    {".{3}", "", "ab\ncde"},
    {"(ab){2}", "", "abab"},
    {"(?:ab){2,}", "", "ababab"},
    {"x\\d{0}y", "", "xy"},
    {"a\\d{0,2}b", "", "a12b"},
    // Named groups and back references.
    {"(?<p>ab)\\k<p>", "", "xabab"},
    {"(?<p>ab)\\k<p>", "", "ab ab"},
    {"(?<p>a)\\k<p>{2}", "", "aaa"},
    {"(a)\\1{2}", "", "aaa"},
    {"(?<p>a)b\\k<p>", "", "aba"},
    {"(?<p>a)|b\\k<p>", "", "b"},
    {"(?<p>x)?y\\k<p>z", "", "yz"},
    // Look-behinds.
    {"(?<=\\d{3})x", "", "123x"},
    {"(?<=\\d{3})x", "", "12x"},
    {"(?<!\\d)x{2}", "", "1xx axx"},
    {"(?<=a\\x62)c", "", "abc"},
    {"(?<=(?<p>a))\\k<p>", "", "aa"},
    {"(?<=^|,)b", "", "a,b"},
    // Unicode escapes and properties in Unicode mode.
    {"\\u{1F600}", "u",
     "a\xF0\x9F\x98\x80"
     "b"},
    {"\\u{1F600}{2}", "u", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
    {"\\u{41}{2}", "u", "AA"},
    {"\\p{Lu}", "u", "ab"},
    {"\\p{Lu}{2}", "u", "aBCd"},
    {"\\P{L}{2}", "u", "a12"},
    {"\\p{Script=Greek}{2}", "u", "a\xCE\xB3\xCE\xB4"},
    {"[\\p{Lu}]{2}", "u", "xAB"},
    {"\\p{Lu}x", "u", "Ax"},
    {"\\u{1f600}", "iu", "\xF0\x9F\x98\x80"},
    {"\\u{212A}", "iu", "k"},
    {"Kelvin", "iu",
     "\xE2\x84\xAA"
     "elvin"},
    // Patterns that are errors in ECMAScript.
    {"(", "", ""},
    {"a**", "", ""},
    {"a++", "", ""},
    {"(?i)a", "", ""},
    {"[z-a]", "", ""},
    {"\\A", "u", ""},
    {"a{", "u", ""},
    {"{2}", "", ""},
};

}  // namespace qz::testing
