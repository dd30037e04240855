/*
 * Tests the settings landing page through the shared setting-pages fixture. Each test opens
 * "/setting" through the router, then reads the page's labelled lines and key-value rows by object
 * name. Those are compared with what the key store, the preferences and the configuration hold.
 * Other tests drive the settings menu, the locale bloc, the help action through the fake launcher
 * and the home button, then check the router's location and depth. Screens are saved at chosen
 * points so the page's look can be compared.
 */
#include "core/controls/key_value_list.h"
#include "core/controls/menu_button.h"
#include "core/l10n/app_localizations.h"
#include "core/preferences/pref_keys.h"
#include "online/endpoints/server_origin.h"
#include "settings/setting_pages/shown_preferences.h"
#include "settings/setting_pages/tests/setting_pages_world.h"
#include "testing/qt/screenshots.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace qv {
namespace {

using testing::SettingPagesTest;
using testing::drainEvents;

// "<label> <value>" of each row of the list, in order.
QStringList rowsOf(const KeyValueList& list)
{
    // Only direct children of the list are walked, so each child widget counts as one row. The
    // row's object name comes first, then its QLabel text and its ElidedLabel text joined with no
    // separator. For example, a row named "prefsProxyOn" gives "prefsProxyOn proxyon: false", with
    // the colon and space coming from the label's own text.
    QStringList rows;
    for (QWidget* row : list.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        rows << row->objectName() + QLatin1Char(' ') + row->findChild<QLabel*>()->text() +
                    row->findChild<ElidedLabel*>()->text();
    }
    return rows;
}

// Text of the page's label whose object name is `name`, such as "pluginsLine" or "cliToolsLine".
QString lineText(QWidget& page, const char* name)
{
    return page.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

class SettingsHomePageTest : public SettingPagesTest {};

TEST_F(SettingsHomePageTest, AnEmptyKeyStoreShowsTheDefaultsAndPluginsOnlyInItsLine)
{
    auto* page = open<SettingsHomePage>(QStringLiteral("/setting"));
    ASSERT_NE(page, nullptr);
    // A fresh install: what the quick-actions page offers, every action but idle.
    EXPECT_EQ(
        lineText(*page, "pluginsLine"),
        QStringLiteral("Plugins: list,search,fdups,unarchive,archive,mirror,rmdir,clean,wipe,decompress,compress"));
    // The fixture's constructor maps "qz" to an empty path, so the tool line shows the key with
    // nothing after it.
    EXPECT_EQ(lineText(*page, "cliToolsLine"), QStringLiteral("cliTools: {qz: }"));
    // Rows come in a fixed order: language, font, night light, proxy flag, email flag. With
    // nothing stored, the text rows are empty and the two flags read false.
    const QStringList want{
        QStringLiteral("prefsLang language: "),
        QStringLiteral("prefsFont fontfamily: "),
        QStringLiteral("prefsNightLight nightlight: "),
        QStringLiteral("prefsProxyOn proxyon: false"),
        QStringLiteral("prefsEmailNotif emailnotif: false"),
    };
    EXPECT_EQ(rowsOf(*page->findChild<KeyValueList*>()), want);
    testing::saveScreens(*root, QStringLiteral("settings-home"));
}

TEST_F(SettingsHomePageTest, ShowsWhatAnotherPageStoredOnTheWayBack)
{
    // The box value and the tool path are set before open(), which builds the root only then, so
    // the landing page sees both when it is first made.
    hashtable->put(QStringLiteral("prefsLang"), QStringLiteral("zh_CN"));
    config.toolPaths = QMap<QString, QString>{{QStringLiteral("qz"), QStringLiteral("/home/ana/bin/qz")}};
    auto* page = open<SettingsHomePage>(QStringLiteral("/setting"));
    EXPECT_EQ(lineText(*page, "cliToolsLine"), QStringLiteral("cliTools: {qz: /home/ana/bin/qz}"));
    root->app().router().go(QStringLiteral("/setting/plugin"));
    drainEvents();
    // The text mixes idle, a name with a leading space and an unknown name, to show how the
    // plugins line filters what it reads.
    prefs.writeText(prefkeys::plugins, QStringLiteral("idle,list, fdups,bogus"));
    hashtable->put(QStringLiteral("prefsPlugins"), QStringLiteral("wipe"));  // not what the page reads
    hashtable->put(QStringLiteral("prefsNightLight"), QStringLiteral("dark"));
    // The landing page below the plugins page was made with it, before these values were stored.
    ASSERT_TRUE(root->app().router().pop());
    drainEvents();
    // The page is fetched again from the router rather than reusing the earlier pointer, so the
    // checks read whatever page is current after the pop.
    page = qobject_cast<SettingsHomePage*>(root->app().router().currentPage());
    ASSERT_NE(page, nullptr);
    // What the quick-actions page offers for that text: list and search always, trimmed names, no
    // unknown ones, no idle.
    EXPECT_EQ(lineText(*page, "pluginsLine"), QStringLiteral("Plugins: list,search,fdups"));
    const QStringList rows = rowsOf(*page->findChild<KeyValueList*>());
    // Index 0 is the language row and index 2 the night-light row, following the fixed row order
    // of the empty-store test.
    EXPECT_EQ(rows.value(0), QStringLiteral("prefsLang language: zh_CN"));
    EXPECT_EQ(rows.value(2), QStringLiteral("prefsNightLight nightlight: dark"));
    testing::saveScreens(*root, QStringLiteral("settings-home-stored"));
}

TEST_F(SettingsHomePageTest, MenuLabelsFollowTheLanguageAndRowLabelsStayEnglish)
{
    auto* page = open<SettingsHomePage>(QStringLiteral("/setting"));
    // buildMenu makes a new menu on each call, so every call of this lambda reads the labels of
    // the current language.
    auto labels = [page] {
        QStringList texts;
        const auto menu = page->menu()->buildMenu();
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    };
    EXPECT_EQ(labels(), (QStringList{"sysinfo", "monitor", "language", "fontfamily", "nightlight", "plugin", "help"}));
    // Adding a LocaleChanged event to the locale bloc switches the app to "zh_CN". Once the events
    // drain, newly built menus carry the Chinese labels, while the row below still shows its
    // English key label.
    root->context().blocs.locale.add(LocaleChanged{QStringLiteral("zh_CN")});
    drainEvents();
    EXPECT_EQ(labels(), (QStringList{"系统", "监控", "语言", "字体", "深浅", "插件", "帮助"}));
    EXPECT_EQ(rowsOf(*page->findChild<KeyValueList*>()).value(0), QStringLiteral("prefsLang language: "));

    // The menu is built and sized by hand because it is never popped up; the screen is taken of
    // the menu widget alone.
    const auto menu = page->menu()->buildMenu();
    menu->adjustSize();
    testing::saveScreens(*menu, QStringLiteral("settings-home-menu"));
}

// settingsMenuLabel gives known names their own label in each language and any other name, such as
// "home", the "other" label; preferenceKeyLabel does the same for key names.
TEST_F(SettingsHomePageTest, TheLabelFunctionsKnowTheirNamesAndCallTheRestOther)
{
    const AppLocalizationsEn en;
    const AppLocalizationsZh zh;
    struct Case {
        const char* name;
        const char* en;
        const char* zh;
    };
    const Case kCases[] = {{"proxies", "proxies", "代理"},
                           {"sendmail", "sendmail", "邮件"},
                           {"logexpiration", "logexpiration", "日志"},
                           {"home", "other", "其他"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settingsMenuLabel(en, QString::fromUtf8(c.name)), QString::fromUtf8(c.en));
        EXPECT_EQ(settingsMenuLabel(zh, QString::fromUtf8(c.name)), QString::fromUtf8(c.zh));
    }
    EXPECT_EQ(preferenceKeyLabel(QStringLiteral("prefsUsageMode")), QStringLiteral("usagemode"));
    EXPECT_EQ(preferenceKeyLabel(QStringLiteral("prefsPattern")), QStringLiteral("other"));
}

TEST_F(SettingsHomePageTest, MenuItemsGoToTheirPagesAndHelpOpensTheDocument)
{
    // Fixes the server origin so the help links can be compared. The expected links show that the
    // default port 443 is left out of the URL.
    const ScopedServerOrigin origin(ServerOrigin{"https", "www.quarvello.com", 443});
    struct Case {
        MenuTool item;
        const char* location;
    };
    const Case kCases[] = {
        {MenuTool::sysinfo, "/setting/sysinfo"},       {MenuTool::monitor, "/setting/demomonitor"},
        {MenuTool::language, "/setting/locale"},       {MenuTool::fontfamily, "/setting/font"},
        {MenuTool::nightlight, "/setting/nightlight"}, {MenuTool::plugin, "/setting/plugin"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.location);
        // Each round goes back to "/setting" first, so a depth of 2 afterwards means only the
        // item's own page was pushed on the landing page.
        auto* page = open<SettingsHomePage>(QStringLiteral("/setting"));
        page->openSettingsMenuItem(c.item);
        drainEvents();
        EXPECT_EQ(location(), QString::fromLatin1(c.location));
        // "go": the landing page stays below its child, nothing else.
        EXPECT_EQ(root->app().router().depth(), 2);
    }
    auto* page = open<SettingsHomePage>(QStringLiteral("/setting"));
    // Help launches a link instead of changing page. The second press, made after the locale
    // change, shows that the link's language segment follows the current locale.
    page->openSettingsMenuItem(MenuTool::help);
    root->context().blocs.locale.add(LocaleChanged{QStringLiteral("zh_CN")});
    drainEvents();
    page->openSettingsMenuItem(MenuTool::help);
    // One launch per help press, and the router stays on the landing page throughout.
    ASSERT_EQ(launcher.launched.size(), 2);
    EXPECT_EQ(launcher.launched[0].toString(), QStringLiteral("https://www.quarvello.com/qvodoc/en/config"));
    EXPECT_EQ(launcher.launched[1].toString(), QStringLiteral("https://www.quarvello.com/qvodoc/zh/config"));
    EXPECT_EQ(location(), QStringLiteral("/setting"));
}

TEST_F(SettingsHomePageTest, TheHomeButtonGoesHome)
{
    auto* page = open<SettingsHomePage>(QStringLiteral("/setting"));
    // The button is found by its object name and clicked, as a user would; after the events drain,
    // the router shows "/home".
    page->findChild<QToolButton*>(QStringLiteral("homeButton"))->click();
    drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/home"));
}

}  // namespace
}  // namespace qv
