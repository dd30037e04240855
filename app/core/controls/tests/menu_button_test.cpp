/*
 * Tests MenuButton: the labels its built menu shows, what choosing an entry hands to the handler,
 * what happens when an item name is no MenuTool name, and how the button and its menu look. Every
 * test builds the menu with buildMenu() and reads its actions in order. labelsOf turns those
 * actions into their texts.
 */
#include "core/controls/menu_button.h"

#include "core/base/uncaught.h"
#include "core/l10n/nav_menu_label.h"
#include "testing/qt/screenshots.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace qv {
namespace {

QStringList labelsOf(QMenu& menu)
{
    QStringList labels;
    for (QAction* action : menu.actions())
        labels << action->text();
    return labels;
}

TEST(MenuButtonTest, EntriesShowOwnLabelsOrThoseOfLabelOf)
{
    struct Case {
        const char* name;
        std::vector<MenuTool> items;
        MenuButton::LabelOf labelOf;
        QStringList expected;
    };
    // With a null labelOf each entry keeps its own label; otherwise labelOf gives it, so in
    // English config shows "setting" and monitor "other", and in the third case signup and
    // register_ get the same label.
    const Case kCases[] = {
        {"own labels",
         {MenuTool::home, MenuTool::urllauncher, MenuTool::setting, MenuTool::lastlog},
         nullptr,
         {"home", "openinbrowser", "settings", "lastLog"}},
        {"english navigation labels",
         {MenuTool::home, MenuTool::config, MenuTool::monitor, MenuTool::verifybyemail},
         navMenuLabelEn,
         {"home", "setting", "other", "verifyByEmail"}},
        {"chinese navigation labels",
         {MenuTool::signup, MenuTool::register_, MenuTool::sysinfo},
         navMenuLabelZh,
         {"注册", "注册", "其他"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MenuButton button;
        button.setItems(c.items);
        button.setLabelOf(c.labelOf);
        const auto menu = button.buildMenu();
        EXPECT_EQ(labelsOf(*menu), c.expected);
    }
}

TEST(MenuButtonTest, ChoosingAnEntryHandsBackTheItemAndTheExtra)
{
    MenuButton button;
    button.setItems(std::vector{MenuTool::copy, MenuTool::delete_});
    button.setExtra(QStringLiteral("row 3"));
    std::vector<std::pair<MenuTool, QVariant>> chosen;
    button.setOnSelected([&](MenuTool item, const QVariant& extra) { chosen.emplace_back(item, extra); });
    const auto menu = button.buildMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    // The second action stands for delete_, so triggering it must hand back delete_ together with
    // the extra set before the menu was built.
    menu->actions()[1]->trigger();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, MenuTool::delete_);
    EXPECT_EQ(chosen[0].second.toString(), QStringLiteral("row 3"));

    // Entries are QWidgetActions, and the widget of the first must have the fixed entry height.
    auto* entry = qobject_cast<QWidgetAction*>(menu->actions()[0])->defaultWidget();
    EXPECT_EQ(entry->height(), MenuButton::kEntryHeight);
}

TEST(MenuButtonTest, ItemThatIsNoMenuToolNameStopsTheMenu)
{
    MenuButton button;
    // "fdups" names no MenuTool, so no menu can be built from these names.
    button.setItemNames({QStringLiteral("home"), QStringLiteral("fdups")});
    try {
        button.buildMenu();
        FAIL() << "no error";
    } catch (const MenuItemsError& error) {
        EXPECT_STREQ(error.what(), "menuItems, check:failure.");
    }

    QStringList reported;
    // The sink is swapped so the error raised inside click() is collected here. The old sink is
    // put back right after, so later tests keep it.
    const UncaughtSink previous =
        setUncaughtSink([&](const QString&, std::exception_ptr error) { reported << describeException(error); });
    button.click();
    setUncaughtSink(previous);
    // click() does not let the error out: no menu is opened, and the error reaches the sink once,
    // with the same text buildMenu threw.
    EXPECT_EQ(button.openedMenu(), nullptr);
    EXPECT_EQ(reported, QStringList{QStringLiteral("menuItems, check:failure.")});
}

TEST(MenuButtonTest, Screens)
{
    QWidget bar;
    auto* layout = new QHBoxLayout(&bar);
    layout->addWidget(new QLabel(QStringLiteral("Quick actions"), &bar), 1);
    auto* button = new MenuButton(&bar);
    layout->addWidget(button);
    qv::testing::saveScreens(bar, QStringLiteral("menu-button"), QSize(320, 56));

    button->setItems(std::vector{MenuTool::home, MenuTool::config, MenuTool::help, MenuTool::crontab, MenuTool::signin,
                                 MenuTool::quit});
    button->setLabelOf(navMenuLabelEn);
    const auto menu = button->buildMenu();
    // Marks the second entry active so the screenshot shows an active entry.
    menu->setActiveAction(menu->actions()[1]);
    qv::testing::saveScreens(*menu, QStringLiteral("menu-button-menu"));
}

}  // namespace
}  // namespace qv
