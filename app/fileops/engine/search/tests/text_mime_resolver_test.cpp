/*
 * Checks isTextFile against the default table, then after adding and blanking a pair. Also checks
 * that the built-in extension table holds each extension once, each with a non-empty type.
 */
#include "engine/search/text_mime_resolver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/search/extension_mime_types.h"

namespace qz {
namespace {

TEST(TextMimeResolverTest, TextFilesGoByTheLowerCasedLastExtension) {
    TextMimeResolver resolver;
    resolver.addDefaults();
    struct Case {
        const char* path;
        bool text;
    };
    // Only the text after the last dot is looked up, lower-cased: "a.tar.gz" looks up "gz" and
    // "/d/.json" looks up "json". "/d.md/Makefile" looks up "md/makefile" and "x." looks up an
    // empty key, and neither is found.
    constexpr Case kCases[] = {
        {"/d/notes.TXT", true},   {"/d/Makefile", false}, {"/d/archive.tar", false},
        {"/d/report.docx", true}, {"/d/a.tar.gz", false}, {"/d.md/Makefile", false},
        {"C:\\d\\x.Py", true},    {"/d/.json", true},     {"/d/x.", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isTextFile(c.path, resolver), c.text);
    }
    EXPECT_FALSE(isTextFile("/d/a.cfg", resolver));
    resolver.add("cfg", "text/plain");
    EXPECT_TRUE(isTextFile("/d/a.CFG", resolver));
    // Adding an empty type replaces the cfg entry, and an empty lookup result means not text.
    resolver.add("cfg", "");
    EXPECT_FALSE(isTextFile("/d/a.cfg", resolver)) << "only a non-empty media type makes text";
}

TEST(TextMimeResolverTest, TableHoldsItsExtensionsOnce) {
    std::set<std::string> keys;
    for (const MimePair& pair : extensionMimeTypes()) {
        SCOPED_TRACE(std::string(pair.extension));
        EXPECT_TRUE(keys.insert(std::string(pair.extension)).second);
        EXPECT_FALSE(pair.type.empty());
    }
    // The table must hold exactly 199 distinct extensions.
    EXPECT_EQ(keys.size(), 199u);
    EXPECT_TRUE(keys.contains("py")) << "the one further source language";
}

}  // namespace
}  // namespace qz
