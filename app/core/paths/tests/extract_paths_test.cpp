/*
 * Table-driven tests of extractPathsFromText for the Windows and POSIX path styles. runCases turns
 * each case's UTF-16 literals into QStrings, tags failures with the case name and compares whole
 * lists, so both order and repeats count.
 */
#include "core/paths/extract_paths.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// expected lists the paths in the order they must come out; an empty list means the text yields
// none.
struct Case {
    const char* name;
    const char16_t* text;
    std::initializer_list<const char16_t*> expected;
};

void runCases(std::initializer_list<Case> cases, qz::PathStyle style)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const char16_t* path : c.expected)
            expected << QString::fromUtf16(path);
        EXPECT_EQ(extractPathsFromText(QString::fromUtf16(c.text), style), expected);
    }
}

TEST(ExtractPathsTest, WindowsStyle)
{
    // In these Windows cases a path is kept only with a drive root or a relative prefix and at
    // least one backslash: C:/Users/ana and ./a/b give nothing, but ./a\b is kept. Addresses and
    // network paths give nothing, and a repeated path is reported once, at its first place.
    runCases(
        {
            {"two drive paths",
             u"C:\\Users\\ana\\a.txt, D:\\m\\C_\\data\\a.txt",
             {u"C:\\Users\\ana\\a.txt", u"D:\\m\\C_\\data\\a.txt"}},
            {"repeated once", u"C:\\a\\b C:\\x C:\\a\\b", {u"C:\\a\\b", u"C:\\x"}},
            {"address with a drive path", u"file://C:\\a\\b http://x.org/C:\\y", {}},
            {"network path", u"\\\\server\\share\\a.txt", {}},
            {"relative prefixes", u".\\a\\b ..\\c", {u".\\a\\b", u"..\\c"}},
            {"forward slashes only", u"./a/b ~/docs/x C:/Users/ana", {}},
            {"forward prefix and a backslash", u"./a\\b", {u"./a\\b"}},
            {"blank splits a path", u"C:\\My Files\\a.txt", {u"C:\\My"}},
            {"backslash without a root", u"a\\b Users\\ana", {}},
            {"schemes", u"mailto:a\\b tel:C:\\x urn:C:\\y data:C:\\z //C:\\w", {}},
            {"brackets and quotes", u"(\"C:\\a\\b\") [D:\\c]; <E:\\d>!", {u"C:\\a\\b", u"D:\\c", u"E:\\d"}},
            {"lone separators", u"\\ . .. / C:", {}},
            {"no path", u"nothing to see here", {}},
            {"empty", u"", {}},
            {"unicode spaces", u"C:\\a\u00A0C:\\b\u3000C:\\c", {u"C:\\a", u"C:\\b", u"C:\\c"}},
        },
        qz::PathStyle::windows);
}

TEST(ExtractPathsTest, PosixStyle)
{
    // In these POSIX cases a leading slash or a ./, ../ or ~/ prefix roots a path, drive letters
    // do not, and a trailing colon stays on the path (/tmp/x.log:).
    runCases(
        {
            {"two absolute paths", u"/home/u/a.txt, /srv/data/a.txt", {u"/home/u/a.txt", u"/srv/data/a.txt"}},
            {"repeated once", u"/a/b /x /a/b", {u"/a/b", u"/x"}},
            {"address", u"file:///home/u http://x.org/a/b", {}},
            {"network and double slash", u"//server/share \\\\server\\share", {}},
            {"relative prefixes",
             u"./a/b ../c ~/docs/x .\\d ..\\e",
             {u"./a/b", u"../c", u"~/docs/x", u".\\d", u"..\\e"}},
            {"blank splits a path", u"/home/u/My Files/a.txt", {u"/home/u/My"}},
            {"separator without a root", u"a/b docs/x", {}},
            {"lone separators", u"/ \\ . ..", {}},
            {"drive paths are not rooted here", u"C:/Users/ana", {}},
            {"console line", u"e, /tmp/x.log: not found; see (/var/log/y)", {u"/tmp/x.log:", u"/var/log/y"}},
        },
        qz::PathStyle::posix);
}

}  // namespace
}  // namespace qv
