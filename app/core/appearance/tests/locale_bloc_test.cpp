/*
 * Tests locale mapping and LocaleBloc over a temporary preference file. Each stored name is
 * checked both through mapLocaleName and through a fresh bloc's automatic load. A changed locale
 * must survive a restart, and readLocale must return the stored parts unmapped.
 */
#include "core/appearance/locale_bloc.h"
#include "core/preferences/pref_keys.h"
#include "core/appearance/tests/appearance_fixture.h"
#include "testing/qt/event_loop.h"

namespace qv {
namespace {

using LocaleBlocTest = AppearanceTest;

TEST_F(LocaleBlocTest, MapsStoredNamesToTheShownLocales)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // "zh_TW_x" maps to zh_TW because only the first two parts are read. "TW_zh" puts TW in the
    // language slot and falls to en_US, and so does an empty name.
    constexpr Case kCases[] = {
        {"zh_TW", "zh_TW"}, {"zh_CN", "zh_CN"}, {"zh", "zh_CN"},    {"zh_HK", "zh_CN"}, {"zh_TW_x", "zh_TW"},
        {"en_GB", "en_US"}, {"fr", "en_US"},    {"en_US", "en_US"}, {"", "en_US"},      {"TW_zh", "en_US"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(mapLocaleName(QString::fromUtf8(c.stored)).name(), QString::fromUtf8(c.shown));
        ASSERT_TRUE(store->writeText(prefkeys::localeName, QString::fromUtf8(c.stored)));
        // A new bloc for each case loads on construction, so after the drain its state shows the
        // mapping of that case's stored name.
        LocaleBloc bloc(*store);
        testing::drainEvents();
        EXPECT_EQ(bloc.state().locale.name(), QString::fromUtf8(c.shown));
    }
}

TEST_F(LocaleBlocTest, AChangedLocaleIsStoredAndReadBackAtTheNextStart)
{
    {
        LocaleBloc bloc(*store);
        testing::drainEvents();
        EXPECT_EQ(bloc.state().locale.name(), QStringLiteral("en_US"));
        bloc.add(LocaleChanged{QStringLiteral("zh_TW")});
        testing::drainEvents();
        EXPECT_EQ(bloc.state().locale, (AppLocale{QStringLiteral("zh"), QStringLiteral("TW")}));
    }
    // The stored text is the name as given, not the mapped locale.
    EXPECT_EQ(store->readText(prefkeys::localeName), QStringLiteral("zh_TW"));
    restart();
    LocaleBloc next(*store);
    testing::drainEvents();
    EXPECT_EQ(next.state().locale.name(), QStringLiteral("zh_TW"));
}

TEST_F(LocaleBlocTest, ReadLocaleKeepsTheStoredNameAsWritten)
{
    // The temporary file is fresh, so nothing is stored yet.
    EXPECT_EQ(readLocale(*store), std::nullopt);
    ASSERT_TRUE(store->writeText(prefkeys::localeName, QStringLiteral("zh_HK")));
    EXPECT_EQ(readLocale(*store), (AppLocale{QStringLiteral("zh"), QStringLiteral("HK")}));
    ASSERT_TRUE(store->writeText(prefkeys::localeName, QStringLiteral("fr")));
    EXPECT_EQ(readLocale(*store), (AppLocale{QStringLiteral("fr"), QString()}));
}

}  // namespace
}  // namespace qv
