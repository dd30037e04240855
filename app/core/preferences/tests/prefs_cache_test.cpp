/*
 * Tests PrefsCache against a real preference file and a fake clock fixed at a local time with
 * milliseconds, so each stored expiry and comparison is exact. Every trace line goes into the
 * fixture's list: an operation header, a newline, then an indented outcome, which outcome()
 * extracts. The cases cover saving, reading by the stored expiry, clearing, and a save to a path
 * that cannot be written.
 */
#include "core/preferences/prefs_cache.h"
#include "testing/qt/fake_clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

class PrefsCacheTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PreferenceStore store{dir.filePath(QStringLiteral("preferences.ini"))};
    // The time has a non-zero millisecond part, so the stored ISO text must keep its .250
    // fraction.
    testing::FakeClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 30, 15, 250))};
    QStringList lines;
    PrefsCache cache{store, QStringLiteral("person_42"), clock, [this](const QString& line) { lines << line; }};

    // Takes everything after the first newline of the chosen line and trims the indent: "A\n    B"
    // gives "B".
    QString outcome(int index) const { return lines.at(index).section(QStringLiteral("\n"), 1).trimmed(); }
};

TEST_F(PrefsCacheTest, SavesTheTextWithAnExpiryTenDaysAhead)
{
    ASSERT_TRUE(cache.saveDataWithExpiration(QStringLiteral("{\"name\":\"ana\"}")));
    EXPECT_EQ(store.readText(QStringLiteral("person_42_data")), QStringLiteral("{\"name\":\"ana\"}"));
    // The expiry is exactly ten days after the clock's time, with the same time of day and
    // milliseconds and no zone suffix.
    EXPECT_EQ(store.readText(QStringLiteral("person_42_expiration")), QStringLiteral("2026-03-11T12:30:15.250"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("PrefsCache.saveDataWithExpiration, keyName:person_42; \n"
                                       "    Data saved to the preference store."));

    EXPECT_EQ(cache.getDataIfNotExpired(), QStringLiteral("{\"name\":\"ana\"}"));
    // The read writes the second trace line, so its outcome is at index 1.
    EXPECT_EQ(outcome(1), QStringLiteral("Data has not expired."));
}

TEST_F(PrefsCacheTest, ReadsByTheStoredExpiry)
{
    struct Case {
        const char* name;
        std::optional<QString> expiration;
        std::optional<QString> result;
        bool keysRemain;
        const char* outcome;
    };
    // Expiries are written in the same ISO-with-milliseconds form the cache stores.
    const QString now = clock.now().toString(Qt::ISODateWithMs);
    // An expiry equal to now is still fresh, while one millisecond earlier is expired and removes
    // both keys. A missing or unparsable expiry returns none but leaves the keys in place.
    const Case kCases[] = {
        {"fresh", clock.now().addDays(3).toString(Qt::ISODateWithMs), QStringLiteral("cached"), true,
         "Data has not expired."},
        {"equal to now", now, QStringLiteral("cached"), true, "Data has not expired."},
        {"one millisecond ago", clock.now().addMSecs(-1).toString(Qt::ISODateWithMs), std::nullopt, false,
         "Data has expired and was removed from the preference store."},
        {"yesterday", clock.now().addDays(-1).toString(Qt::ISODateWithMs), std::nullopt, false,
         "Data has expired and was removed from the preference store."},
        {"missing", std::nullopt, std::nullopt, true, "No data or expiration time found in the preference store."},
        {"garbage", QStringLiteral("next tuesday"), std::nullopt, true,
         "Error retrieving data: invalid expiration time \"next tuesday\""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // Each case rewrites the data key and sets or removes the expiry, so no case depends on
        // what an earlier case removed.
        ASSERT_TRUE(store.writeText(cache.dataKey(), QStringLiteral("cached")));
        if (c.expiration)
            ASSERT_TRUE(store.writeText(cache.expirationKey(), *c.expiration));
        else
            ASSERT_TRUE(store.remove(cache.expirationKey()));

        EXPECT_EQ(cache.getDataIfNotExpired(), c.result);
        EXPECT_EQ(store.contains(cache.dataKey()), c.keysRemain);
        // The expiry key remains only when the case wrote one and the entry was not removed as
        // expired.
        EXPECT_EQ(store.contains(cache.expirationKey()), c.keysRemain && c.expiration.has_value());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PrefsCache.getDataIfNotExpired, keyName:person_42; \n")));
        EXPECT_EQ(outcome(0), QString::fromUtf8(c.outcome));
    }
}

TEST_F(PrefsCacheTest, ClearingRemovesBothKeys)
{
    ASSERT_TRUE(cache.saveDataWithExpiration(QStringLiteral("x")));
    // clearData writes the second trace line after the save, which is why outcome(1) is read.
    EXPECT_TRUE(cache.clearData());
    EXPECT_FALSE(store.contains(cache.dataKey()));
    EXPECT_FALSE(store.contains(cache.expirationKey()));
    EXPECT_EQ(outcome(1), QStringLiteral("Data cleared from the preference store."));
    // After clearing, neither key is present and the read returns none.
    EXPECT_EQ(cache.getDataIfNotExpired(), std::nullopt);
}

TEST_F(PrefsCacheTest, AFailedSaveAnswersFalseWithTheError)
{
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    // The path is a directory, so the save cannot reach the file.
    PreferenceStore unwritable(blocked);
    PrefsCache failing(unwritable, QStringLiteral("person_1"), clock, [this](const QString& line) { lines << line; });
    EXPECT_FALSE(failing.saveDataWithExpiration(QStringLiteral("x")));
    ASSERT_EQ(lines.size(), 2);
    // Only the fixed prefix of the error outcome is pinned; the rest carries the error text.
    EXPECT_TRUE(outcome(1).startsWith(QStringLiteral("Error saving data: "))) << lines[1].toStdString();
}

}  // namespace
}  // namespace qv
