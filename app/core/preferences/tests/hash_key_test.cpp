/*
 * Pins the hash-key table: the names in kAllHashKeys order, the prefixed form that toString gives,
 * and the value type and default of a sample of keys.
 */
#include "core/preferences/hash_key.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(HashKey, NamesAreInTheirOrder)
{
    // Twenty-two names in the exact order of kAllHashKeys; inserting, renaming or reordering a key
    // fails this comparison.
    const QStringList expected = {
        "cronDefNum",         "cronExeNum",          "cronExeSucc",    "prefsLang",          "prefsFont",
        "prefsNightLight",    "prefsUsageMode",      "prefsProxyOn",   "prefsEmailNotif",    "evcId",
        "evcEmail",           "evcExpired",          "logExpHttpCron", "prefsPlugins",       "prefsPattern",
        "prefsExcludes",      "prefsMirrorTo",       "prefsArchiveTo", "prefsMirrorRelPath", "prefsArchiveRelPath",
        "perfsMirrorSrcTail", "perfsArchiveSrcTail",
    };
    QStringList names;
    for (HashKey key : kAllHashKeys)
        names << hashKeyName(key);
    EXPECT_EQ(names, expected);
    // toString puts "HashKey." before the bare name that hashKeyName returns.
    EXPECT_EQ(toString(HashKey::prefsLang), QStringLiteral("HashKey.prefsLang"));
}

TEST(HashKey, DefaultsFollowTheValueTypes)
{
    struct Case {
        HashKey key;
        HashValueType type;
        QJsonValue value;
    };
    // In these rows boolean keys default to false and integer keys to 0. Text keys default to an
    // empty string unless they have their own default, such as list,search, ** or a one-element
    // JSON list. prefsArchiveRelPath is expected as boolean.
    const Case kCases[] = {
        {HashKey::prefsProxyOn, HashValueType::boolean, false},
        {HashKey::prefsArchiveRelPath, HashValueType::boolean, false},
        {HashKey::prefsPlugins, HashValueType::text, QStringLiteral("list,search")},
        {HashKey::prefsLang, HashValueType::text, QString()},
        {HashKey::evcExpired, HashValueType::text, QString()},
        {HashKey::prefsPattern, HashValueType::text, QStringLiteral("**")},
        {HashKey::prefsExcludes, HashValueType::text, QStringLiteral("[\".**\"]")},
        {HashKey::evcId, HashValueType::integer, 0},
        {HashKey::perfsArchiveSrcTail, HashValueType::integer, 0},
    };
    for (const Case& c : kCases) {
        // The loop shares one set of assertions, so SCOPED_TRACE is what names the failing key in
        // the output.
        SCOPED_TRACE(toString(c.key).toStdString());
        EXPECT_EQ(hashValueType(c.key), c.type);
        EXPECT_EQ(hashKeyDefault(c.key), c.value);
    }
}

}  // namespace
}  // namespace qv
