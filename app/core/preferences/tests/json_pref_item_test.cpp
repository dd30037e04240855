/*
 * Checks that readJsonPreference keeps a parsed map only when the source is a single JSON object.
 * In every case it must pass the source and the fallback through unchanged.
 */
#include "core/preferences/json_pref_item.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

TEST(ReadJsonPreference, KeepsOnlyJsonObjects)
{
    struct Case {
        const char* name;
        std::optional<const char*> source;
        const char* map;  // the expected map as compact JSON
        bool logged;      // a line went to the developer log
    };
    // The rows split on logging. Braces around unparsable text and two objects in a row each write
    // one line. An unclosed brace, a list, plain words, an empty text or a missing source give an
    // empty map silently.
    const Case kCases[] = {
        {"absent", std::nullopt, "{}", false},
        {"empty", "", "{}", false},
        {"a list", R"(["a","b"])", "{}", false},
        {"plain words", "hello world", "{}", false},
        {"one member", R"({"version":{"v":"1.2"}})", R"({"version":{"v":"1.2"}})", false},
        {"braces around bad JSON", "{not json}", "{}", true},
        {"an opening brace only", R"({"a":1)", "{}", false},
        {"two objects", R"({"a":1} {"b":2})", "{}", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        const std::optional<QString> source =
            c.source ? std::optional<QString>(QString::fromUtf8(*c.source)) : std::nullopt;
        const JsonPrefItem item =
            readJsonPreference(source, QStringLiteral("zh"), [&](const QString& line) { lines << line; });
        // Maps are compared as compact JSON, so each expected text must be written without spaces.
        EXPECT_EQ(QJsonDocument(item.map()).toJson(QJsonDocument::Compact), QByteArray(c.map));
        EXPECT_EQ(item.source(), source);
        EXPECT_EQ(item.fallback(), QStringLiteral("zh"));
        EXPECT_EQ(lines.size(), c.logged ? 1 : 0);
        if (c.logged) {
            // Only the fixed start of the log line is pinned; the rest may vary.
            EXPECT_TRUE(lines.front().startsWith(QStringLiteral("readJsonPreference, invalid JSON object: ")))
                << lines.front().toStdString();
        }
    }
}

}  // namespace
}  // namespace qv
