/*
 * Exercises PreferenceStore against a file in a fresh temporary directory for each test. It covers
 * defaults read through PrefItem before any write, and owner-only modes on the file and the folder
 * it creates. It also checks texts surviving a reopen unchanged, removal falling back to the
 * default, a write failing on a directory path, and a damaged file set aside with its readable
 * keys kept.
 */
#include "core/preferences/pref_item.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

#include <gtest/gtest.h>

namespace qv {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The folders under the temporary directory do not exist yet, so the store's first write must
    // create them. That is the folder whose mode the permissions test checks.
    QString path() const { return preferenceFilePath(dir.filePath(QStringLiteral("data/Quarvello"))); }
};

TEST_F(PreferenceStoreTest, AFreshStoreReadsTheDefaults)
{
    PreferenceStore store(path());
    EXPECT_EQ(readPreference(PrefItem::themeModeName(store)), QStringLiteral("system"));
    EXPECT_EQ(readPreference(PrefItem::localeName(store)), QStringLiteral("en_US"));
    EXPECT_EQ(readPreference(PrefItem::plugins(store)), QString());
    EXPECT_EQ(readPreference(PrefItem::matedata(store)), QString());
    // The eula flag has no default: with nothing stored it reads as none rather than false.
    EXPECT_FALSE(store.readBool(prefkeys::eula).has_value());
}

TEST_F(PreferenceStoreTest, TheFileAndItsNewFolderAreForTheUserOnly)
{
    PreferenceStore store(path());
    // The proxy setting carries a user name and a password.
    ASSERT_TRUE(store.writeText(QStringLiteral("proxy"), QStringLiteral(R"({"user":"ana","password":"pw"})")));
    // This second write rewrites the existing file, so the checks below see the mode a rewrite
    // leaves, not only the mode of the first creation.
    ASSERT_TRUE(store.writeText(QStringLiteral("localeName"), QStringLiteral("zh_CN")));  // a rewrite keeps it
    namespace fs = std::filesystem;
    // 0600 means read and write for the owner only; the folder's 0700 adds search for the owner.
    EXPECT_EQ(fs::status(path().toStdString()).permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(QFileInfo(path()).absolutePath().toStdString()).permissions(), fs::perms(0700));
}

TEST_F(PreferenceStoreTest, TextsSurviveReopeningTheFileUnchanged)
{
    struct Case {
        const char* key;
        const char* text;
    };
    // Each text stresses the INI encoding: a comma that could read back as a list, quotes, an
    // @Variant prefix, a newline with ; = [ ], surrounding spaces, non-Latin characters and a
    // slash in a key.
    constexpr Case kCases[] = {
        {"plugins", "list,search"},
        {"matedata", R"({"version": {"a": "1, 2"}, "q": "it's \"quoted\""})"},
        {"email", "ana@example.com"},
        {"person_7_data", "@Variant(not a variant)"},
        {"notif", "line one\nline two; = [x]"},
        {"localeName", "zh_TW"},
        {"fonts", "  spaced  "},
        {"proxy", "中文"},
        {"a/b", "key with a slash"},
    };
    {
        // The inner scope ends this store before the file is reopened, so the reads below depend
        // on what reached the file.
        PreferenceStore store(path());
        for (const Case& c : kCases)
            ASSERT_TRUE(store.writeText(QString::fromUtf8(c.key), QString::fromUtf8(c.text))) << c.key;
    }
    PreferenceStore reopened(path());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(reopened.readText(QString::fromUtf8(c.key)), QString::fromUtf8(c.text));
    }
}

TEST_F(PreferenceStoreTest, AWriteIsReadBackAtOnceAndRemovalForgetsIt)
{
    PreferenceStore store(path());
    const PrefItem theme = PrefItem::themeModeName(store);
    ASSERT_TRUE(writePreference(theme, QStringLiteral("dark")));
    EXPECT_EQ(readPreference(theme), QStringLiteral("dark"));
    // A second item for the same key agrees with the first.
    EXPECT_EQ(readPreference(PrefItem::themeModeName(store)), QStringLiteral("dark"));

    ASSERT_TRUE(store.writeBool(prefkeys::eula, true));
    // A fresh store on the same path confirms that the boolean reached the file.
    EXPECT_EQ(PreferenceStore(path()).readBool(prefkeys::eula), true);

    ASSERT_TRUE(store.remove(prefkeys::themeModeName));
    // After removal the item reads its default again, not an empty text.
    EXPECT_EQ(readPreference(theme), QStringLiteral("system"));
    EXPECT_FALSE(PreferenceStore(path()).contains(prefkeys::themeModeName));
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeWrittenAnswersFalse)
{
    // The store's path is a directory, so the file cannot be replaced.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    // The failure shows only as a false answer from writeText, which callers have to check.
    PreferenceStore store(blocked);
    EXPECT_FALSE(store.writeText(prefkeys::email, QStringLiteral("x")));
}

TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndLaterWritesAnswerWhatHappened)
{
    // An unclosed section header follows a valid email line; the test expects that line to stay
    // readable.
    const QByteArray damaged = "[General]\nemail=a@b.c\n[broken\nx=1\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    PreferenceStore store(path());
    // This damage is expected to leave no problem text, even though a copy of the file is kept
    // aside.
    EXPECT_TRUE(store.damageProblem().isEmpty()) << store.damageProblem().toStdString();
    // The copy is kept beside the file under the same name plus a .damaged- suffix, and it holds
    // the original bytes unchanged.
    ASSERT_TRUE(store.keptDamagedFile().startsWith(path() + QStringLiteral(".damaged-")))
        << store.keptDamagedFile().toStdString();
    QFile kept(store.keptDamagedFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    // What could be read is kept, and a write that reaches the file says so.
    EXPECT_EQ(store.readText(prefkeys::email), QStringLiteral("a@b.c"));
    EXPECT_TRUE(store.writeText(prefkeys::themeModeName, QStringLiteral("dark")));
    EXPECT_TRUE(store.writeBool(prefkeys::eula, true));
    // Reopening after the writes finds nothing to set aside. The email, theme and eula values all
    // come from the rewritten file.
    PreferenceStore reopened(path());
    EXPECT_TRUE(reopened.keptDamagedFile().isEmpty());
    EXPECT_EQ(reopened.readText(prefkeys::email), QStringLiteral("a@b.c"));
    EXPECT_EQ(reopened.readText(prefkeys::themeModeName), QStringLiteral("dark"));
    EXPECT_EQ(reopened.readBool(prefkeys::eula), true);
}

}  // namespace
}  // namespace qv
