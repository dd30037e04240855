/*
 * Tests the plugins page, which ticks path actions and saves them as one comma-separated text.
 * Each test opens the page by route, reads or clicks the check boxes named "plugin_<action>" and
 * saves. It then checks the text in the preference file, the plugins preference store and the key
 * store, along with the snack-bar message and the chosen order. The order of clicks matters,
 * because an action ticked again goes to the end of the list.
 */
#include "core/controls/snack_bar.h"
#include "core/preferences/plugin_actions.h"
#include "core/preferences/pref_item.h"
#include "core/preferences/pref_keys.h"
#include "online/endpoints/server_origin.h"
#include "settings/setting_pages/plugin_action_list.h"
#include "settings/setting_pages/tests/setting_pages_world.h"
#include "testing/qt/screenshots.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QToolButton>

namespace qv {
namespace {

using qz::PathAction;
using testing::SettingPagesTest;
using testing::drainEvents;

// Every action in the order the rows show them, which is also the order saved when nothing was
// stored before.
const QString kAllActions =
    QStringLiteral("idle,list,search,fdups,unarchive,archive,mirror,rmdir,clean,wipe,decompress,compress");

class PluginsPageTest : public SettingPagesTest {
protected:
    // The names of the ticked rows, in row order.
    static QStringList ticked(QWidget& page)
    {
        QStringList names;
        for (QCheckBox* row : page.findChildren<QCheckBox*>())
            if (row->isChecked())
                names << row->objectName().mid(QStringLiteral("plugin_").size());
        return names;
    }

    static void save(QWidget& page)
    {
        page.findChild<QToolButton*>(QStringLiteral("saveButton"))->click();
        drainEvents();
    }

    QString storedPlugins() const { return prefs.readText(prefkeys::plugins).value_or(QStringLiteral("<none>")); }
};

TEST_F(PluginsPageTest, NothingStoredTicksEveryActionAndSavesAllInTheirOrder)
{
    auto* page = open<PluginsPage>(QStringLiteral("/setting/plugin"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ticked(*page).join(QLatin1Char(',')), kAllActions);
    // Each row's text is its action name, a colon and the description.
    EXPECT_EQ(page->list()->row(PathAction::idle)->text(),
              QStringLiteral("idle: No action is performed. Keeps as is, awaiting action"));
    EXPECT_EQ(page->list()->row(PathAction::compress)->text(),
              QStringLiteral("compress: compress to tar|tgz|tbz|txz|zip file"));
    testing::saveScreens(*root, QStringLiteral("settings-plugins"));
    save(*page);
    EXPECT_EQ(storedPlugins(), kAllActions);
    // The same text reaches the file, the plugins preference store and the key store.
    EXPECT_EQ(readPreference(context().stores.plugins), kAllActions);
    EXPECT_EQ(stored(HashKey::prefsPlugins), QJsonValue(kAllActions));
    EXPECT_EQ(root->app().messenger().currentText(), QStringLiteral("save complete"));
    EXPECT_EQ(location(), QStringLiteral("/setting/plugin"));
    testing::saveScreens(*root, QStringLiteral("settings-plugins-saved"));
}

TEST_F(PluginsPageTest, StoredPartsAreTrimmedAsTheQuickActionsPageReadsThem)
{
    // The blank after the comma is trimmed on reading, and the save writes the parts without it.
    prefs.writeText(prefkeys::plugins, QStringLiteral("list, search"));
    auto* page = open<PluginsPage>(QStringLiteral("/setting/plugin"));
    EXPECT_EQ(ticked(*page), (QStringList{"list", "search"}));
    EXPECT_EQ(page->chosen(), (QStringList{"list", "search"}));
    page->list()->row(PathAction::fdups)->click();
    save(*page);
    // The newly ticked fdups is appended after the two stored actions.
    EXPECT_EQ(storedPlugins(), QStringLiteral("list,search,fdups"));
    EXPECT_EQ(stored(HashKey::prefsPlugins), QJsonValue(QStringLiteral("list,search,fdups")));
}

TEST_F(PluginsPageTest, UntickingEveryActionStoresTheTwoAlwaysOffered)
{
    auto* page = open<PluginsPage>(QStringLiteral("/setting/plugin"));
    // Clicking each box unticks it, since all of them start ticked.
    for (QCheckBox* row : page->findChildren<QCheckBox*>())
        row->click();
    EXPECT_TRUE(ticked(*page).isEmpty());
    save(*page);
    // An empty text would offer every action on the quick-actions page.
    EXPECT_EQ(storedPlugins(), QStringLiteral("list,search"));
    EXPECT_EQ(stored(HashKey::prefsPlugins), QJsonValue(QStringLiteral("list,search")));
    // availableActions reads the saved text back as exactly list and search.
    EXPECT_EQ(availableActions(storedPlugins()), (std::vector<PathAction>{PathAction::list, PathAction::search}));
    // After the save the page ticks list and search again to match what was stored.
    EXPECT_EQ(ticked(*page), (QStringList{"list", "search"}));
    EXPECT_EQ(page->chosen(), (QStringList{"list", "search"}));
    testing::saveScreens(*root, QStringLiteral("settings-plugins-none-saved"));
}

TEST_F(PluginsPageTest, ASaveThePreferenceFileRefusesSaysSo)
{
    auto* page = open<PluginsPage>(QStringLiteral("/setting/plugin"));
    // A folder where the preference file must go: no write can reach it.
    const QString file = prefs.filePath();
    // The file is removed first so that a folder can take its path.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    page->list()->row(PathAction::wipe)->click();
    save(*page);
    EXPECT_EQ(root->app().messenger().currentText(),
              QStringLiteral("failure: save plugins, cannot write ") + QDir::toNativeSeparators(file));
    testing::saveScreens(*root, QStringLiteral("settings-plugins-save-failed"));
}

TEST_F(PluginsPageTest, UntickingAndTickingAgainMovesTheActionToTheEnd)
{
    prefs.writeText(prefkeys::plugins, QStringLiteral("list,search,mirror"));
    auto* page = open<PluginsPage>(QStringLiteral("/setting/plugin"));
    QCheckBox* list = page->list()->row(PathAction::list);
    list->click();
    EXPECT_FALSE(list->isChecked());
    // Unticking removes list from the chosen order at once, leaving search and mirror.
    EXPECT_EQ(page->chosen(), (QStringList{"search", "mirror"}));
    list->click();
    EXPECT_TRUE(list->isChecked());
    save(*page);
    // Ticked again, list is saved last.
    EXPECT_EQ(storedPlugins(), QStringLiteral("search,mirror,list"));
}

TEST_F(PluginsPageTest, HelpOpensThePluginsDocumentInTheUiLanguage)
{
    const ScopedServerOrigin origin(ServerOrigin{"https", "www.quarvello.com", 443});
    auto* page = open<PluginsPage>(QStringLiteral("/setting/plugin"));
    // The first help opening happens while the UI language is English. The second call comes after
    // the locale changes to zh_CN and events drain, so it picks the Chinese document.
    page->findChild<QToolButton*>(QStringLiteral("helpButton"))->click();
    root->context().blocs.locale.add(LocaleChanged{QStringLiteral("zh_CN")});
    drainEvents();
    page->openPluginsHelp();
    // Exactly two launches, one for each opening, in the order they were made.
    ASSERT_EQ(launcher.launched.size(), 2);
    EXPECT_EQ(launcher.launched[0].toString(), QStringLiteral("https://www.quarvello.com/qvodoc/en/plugin"));
    EXPECT_EQ(launcher.launched[1].toString(), QStringLiteral("https://www.quarvello.com/qvodoc/zh/plugin"));
}

}  // namespace
}  // namespace qv
