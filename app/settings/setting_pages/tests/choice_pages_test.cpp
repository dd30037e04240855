/*
 * Tests the locale and night-light choice pages through the routed application of
 * SettingPagesTest. Each test opens a page by its route, then reads and clicks its radio rows by
 * their "choice_<value>" object names and presses save. It then checks that the choice reached the
 * state holder, the preference file and the key store. save drains the event queue after the click
 * so those updates have landed before the checks run.
 */
#include "core/preferences/pref_keys.h"
#include "settings/setting_pages/tests/setting_pages_world.h"
#include "testing/qt/screenshots.h"

#include <QRadioButton>
#include <QToolButton>

namespace qv {
namespace {

using testing::SettingPagesTest;
using testing::drainEvents;

class ChoicePagesTest : public SettingPagesTest {
protected:
    // The value of the row that shows selected; "" when none does.
    static QString selected(QWidget& page)
    {
        // The value is the row's object name minus the "choice_" prefix: "choice_zh_CN" gives
        // "zh_CN".
        for (QRadioButton* row : page.findChildren<QRadioButton*>())
            if (row->isChecked())
                return row->objectName().mid(QStringLiteral("choice_").size());
        return {};
    }

    static void choose(QWidget& page, const QString& value)
    {
        page.findChild<QRadioButton*>(QStringLiteral("choice_") + value)->click();
    }

    static void save(QWidget& page)
    {
        page.findChild<QToolButton*>(QStringLiteral("saveButton"))->click();
        drainEvents();
    }
};

TEST_F(ChoicePagesTest, TheLocaleChoiceReachesTheHolderThePreferenceAndTheKeyStore)
{
    auto* page = open<LocalePage>(QStringLiteral("/setting/locale"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(selected(*page), QStringLiteral("en_US"));
    testing::saveScreens(*root, QStringLiteral("settings-locale"));
    choose(*page, QStringLiteral("zh_CN"));
    // Choosing changes the page's own choice at once, before anything is saved.
    EXPECT_EQ(page->choice().value(), QStringLiteral("zh_CN"));
    save(*page);
    EXPECT_EQ(context().blocs.locale.state().locale.name(), QStringLiteral("zh_CN"));
    EXPECT_EQ(prefs.readText(prefkeys::localeName).value_or(QString()), QStringLiteral("zh_CN"));
    EXPECT_EQ(stored(HashKey::prefsLang), QJsonValue(QStringLiteral("zh_CN")));
    // The page stays, and the application now speaks Chinese.
    EXPECT_EQ(location(), QStringLiteral("/setting/locale"));
    // The same page object is still current, so saving neither replaced nor left the page.
    EXPECT_EQ(root->app().router().currentPage(), page);
    testing::saveScreens(*root, QStringLiteral("settings-locale-saved"));
}

TEST_F(ChoicePagesTest, ALocaleNoRowHasPreselectsNothingAndIsStoredAgain)
{
    // zh_TW is written before the page opens and, as the next check shows, is applied, yet no row
    // carries that value.
    prefs.writeText(prefkeys::localeName, QStringLiteral("zh_TW"));
    auto* page = open<LocalePage>(QStringLiteral("/setting/locale"));
    ASSERT_EQ(context().blocs.locale.state().locale.name(), QStringLiteral("zh_TW"));
    EXPECT_EQ(selected(*page), QString());
    // Saving with no row selected writes the applied locale back unchanged.
    save(*page);
    EXPECT_EQ(prefs.readText(prefkeys::localeName).value_or(QString()), QStringLiteral("zh_TW"));
    EXPECT_EQ(stored(HashKey::prefsLang), QJsonValue(QStringLiteral("zh_TW")));
}

TEST_F(ChoicePagesTest, AnUnsavedChoiceGoesWithThePageAndTheNextOneShowsTheAppliedSetting)
{
    auto* page = open<NightLightPage>(QStringLiteral("/setting/nightlight"));
    EXPECT_EQ(selected(*page), QStringLiteral("system"));
    choose(*page, QStringLiteral("dark"));
    // Opening the route again shows the applied "system" once more, so the unsaved dark choice did
    // not survive.
    page = open<NightLightPage>(QStringLiteral("/setting/nightlight"));
    EXPECT_EQ(selected(*page), QStringLiteral("system"));
    // Nothing was saved, so the key store holds no text for the night light.
    EXPECT_FALSE(stored(HashKey::prefsNightLight).isString());
}

TEST_F(ChoicePagesTest, TheNightLightChoiceReachesTheHolderThePreferenceAndTheKeyStore)
{
    struct Case {
        const char* value;
        ThemeMode mode;
    };
    const Case kCases[] = {{"dark", ThemeMode::dark}, {"light", ThemeMode::light}, {"system", ThemeMode::system}};
    auto* page = open<NightLightPage>(QStringLiteral("/setting/nightlight"));
    testing::saveScreens(*root, QStringLiteral("settings-nightlight"));
    // All cases run on one page in sequence. Each save moves away from the previous value, and
    // system, the starting value, comes last.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        choose(*page, QString::fromLatin1(c.value));
        save(*page);
        EXPECT_EQ(context().blocs.theme.state().mode, c.mode);
        EXPECT_EQ(prefs.readText(prefkeys::themeModeName).value_or(QString()), QString::fromLatin1(c.value));
        EXPECT_EQ(stored(HashKey::prefsNightLight), QJsonValue(QString::fromLatin1(c.value)));
    }
}

}  // namespace
}  // namespace qv
