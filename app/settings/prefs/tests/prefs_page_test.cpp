/*
 * Tests the Prefs page and the section-applying function it relies on. They cover the copy handed
 * back on leaving, edits reaching the page's record, which fields each section name takes, and the
 * order and lazy creation of tabs. They also cover a tab shown again after an action changed the
 * record, menu labels and help links per locale, and one screenshot per tab. Each test opens the
 * page through the shared fixture's `open`, which counts results and keeps the last one.
 */
#include "settings/prefs/apply_config_section.h"
#include "settings/prefs/tests/prefs_test_world.h"

#include "core/controls/menu_button.h"
#include "online/documents/document_address.h"
#include "settings/batch_tabs/cron_job_tab.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "engine/platform/path.h"
#include "testing/qt/screenshots.h"

#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace qv {
namespace {

using testing::PrefsPageTest;

// A record with a name, one command, one source, one define and an OS, so a returned copy can be
// compared field by field.
qz::ConfigRecord sampleRecord()
{
    qz::ConfigRecord record;
    record.name = "photos";
    record.commands = {"list -s ~/Pictures"};
    record.sources = {"/data/photos"};
    record.define = {{"root", "/data"}};
    record.os = "linux";
    return record;
}

// Multi-line fields are wrapped in an OutlinedField; this returns its inner editor, or null when
// no field has that object name, so callers can ASSERT_NE before typing.
QTextEdit* multiLine(QWidget& page, const char* name)
{
    auto* field = page.findChild<OutlinedField*>(QString::fromLatin1(name));
    return field ? field->editor() : nullptr;
}

TEST_F(PrefsPageTest, LeavingWithoutEditsHandsBackAnEqualCopy)
{
    // `given` is kept to check it is unchanged, and `openers` to check that the result equals what
    // was opened.
    const qz::ConfigRecord given = sampleRecord();
    const qz::ConfigRecord openers = given;
    PrefsPage* page = open(given);
    // Depth is 2 while the page is open: the home page plus the Prefs page.
    EXPECT_EQ(router().depth(), 2);
    page->findChild<QToolButton*>(QStringLiteral("prefsBack"))->click();
    // The back click's effect is only visible after pending events run, so the depth and result
    // checks follow the drain.
    testing::drainEvents();
    EXPECT_EQ(router().depth(), 1);
    ASSERT_EQ(results, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, openers);
    EXPECT_EQ(given, openers);
}

TEST_F(PrefsPageTest, AnEditShowsInThePagesRecordAndInTheResultOfAnyBackRequest)
{
    const qz::ConfigRecord given = sampleRecord();
    PrefsPage* page = open(given);
    // With the seven tabs checked below, count() - 2 is 7 - 2 = 5, the metadata tab, where the
    // name field lives.
    page->tabs()->setCurrentIndex(page->tabs()->count() - 2);  // metadata
    QTextEdit* name = multiLine(*page, "nameField");
    ASSERT_NE(name, nullptr);
    name->moveCursor(QTextCursor::End);
    QTest::keyClicks(name, "2");
    // Typing "2" at the end of "photos" reaches the page's record at once, without any apply step.
    EXPECT_EQ(page->config().name, "photos2");
    EXPECT_EQ(given.name, "photos");  // the opener's record is its own until it adopts the result

    // A pop asked for elsewhere is turned into the page's own leaving, with the result.
    EXPECT_FALSE(router().pop());
    // pop() returned false, so the page's own leaving is queued; draining lets it finish and
    // deliver the result.
    testing::drainEvents();
    EXPECT_EQ(router().depth(), 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->name, "photos2");
    EXPECT_EQ(result->commands, given.commands);
    // The result arrives exactly once, even though leaving was started by a pop from elsewhere.
    EXPECT_EQ(results, 1);
}

TEST_F(PrefsPageTest, EachSectionTakesItsOwnFieldsAndAnUnknownOneNothing)
{
    // Every section's fields differ from a default record, so a field a section takes in error
    // shows up as a mismatch.
    qz::ConfigRecord changed = sampleRecord();
    changed.job.action = "run";
    changed.archive.type = "tar";
    changed.unarchive.tail = 3;
    changed.mirror.relative = false;
    changed.define = {{"x", "1"}};
    changed.fields = {"ok", "size"};
    changed.search.regexp = "a+";
    changed.pattern = "*.jpg";
    changed.excludes = {"tmp"};
    changed.sizeGe = "1K";
    changed.sizeLe = "2M";
    changed.timeGe = "20250101";
    changed.timeLe = "20251231";
    changed.sources = {"/x"};
    changed.commands = {"list"};
    changed.scripts = {"echo"};
    changed.name = "n";
    changed.description = "d";
    changed.authors = "a";
    changed.version = "2.0.0";

    struct Case {
        const char* section;
        std::function<void(qz::ConfigRecord& expected, const qz::ConfigRecord& changed)> take;
    };
    const Case kCases[] = {
        {"job", [](auto& e, const auto& c) { e.job = c.job; }},
        {"archive", [](auto& e, const auto& c) { e.archive = c.archive; }},
        {"unarchive", [](auto& e, const auto& c) { e.unarchive = c.unarchive; }},
        {"mirror", [](auto& e, const auto& c) { e.mirror = c.mirror; }},
        {"define", [](auto& e, const auto& c) { e.define = c.define; }},
        {"fields", [](auto& e, const auto& c) { e.fields = c.fields; }},
        {"search", [](auto& e, const auto& c) { e.search = c.search; }},
        {"filter",
         [](auto& e, const auto& c) {
             e.pattern = c.pattern;
             e.excludes = c.excludes;
             e.sizeGe = c.sizeGe;
             e.sizeLe = c.sizeLe;
             e.timeGe = c.timeGe;
             e.timeLe = c.timeLe;
         }},
        {"collect",
         [](auto& e, const auto& c) {
             e.sources = c.sources;
             e.commands = c.commands;
             e.scripts = c.scripts;
         }},
        {"metadata",
         [](auto& e, const auto& c) {
             e.name = c.name;
             e.description = c.description;
             e.version = c.version;
             e.authors = c.authors;
         }},
        {"other", [](auto&, const auto&) {}},
        {"", [](auto&, const auto&) {}},
    };
    // Each case applies one section to a default record and compares it with a default record that
    // took only that section's fields. "other" and "" take nothing, so both must stay default.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.section);
        qz::ConfigRecord record;
        qz::ConfigRecord expected;
        c.take(expected, changed);
        applyConfigSection(record, QString::fromLatin1(c.section), changed);
        EXPECT_EQ(record, expected);
    }

    // A cleared list is an empty list, and it does replace the old one.
    qz::ConfigRecord record = sampleRecord();
    // The copy differs only in its emptied sources, so after applying "collect" the record's
    // sources must be empty rather than kept from before.
    qz::ConfigRecord cleared = record;
    cleared.sources.clear();
    applyConfigSection(record, QStringLiteral("collect"), cleared);
    EXPECT_TRUE(record.sources.empty());
}

TEST_F(PrefsPageTest, TabsStandInOrderAndAreMadeWhenShown)
{
    PrefsPage* page = open(sampleRecord());
    QStringList labels;
    for (int i = 0; i < page->tabs()->count(); ++i)
        labels << page->tabs()->tabText(i);
    // The order of tab labels is fixed; the first tab is current when the page opens.
    EXPECT_EQ(labels, (QStringList{"filter", "search", "target", "variable", "batch", "metadata", "cronjob"}));
    EXPECT_EQ(page->tabs()->currentIndex(), 0);
    // Only the shown tab exists at first: one PrefsTab.
    EXPECT_EQ(page->findChildren<PrefsTab*>().size(), 1);

    const int cronjob = static_cast<int>(labels.indexOf(QStringLiteral("cronjob")));
    page->tabs()->setCurrentIndex(cronjob);
    auto* tab = qobject_cast<CronJobTab*>(page->currentTab());
    ASSERT_NE(tab, nullptr);
    // Showing cronjob builds its tab, so the count goes from one to two.
    EXPECT_EQ(page->findChildren<PrefsTab*>().size(), 2);
}

TEST_F(PrefsPageTest, ATabShownAgainShowsWhatAnActionChangedAndEditsThat)
{
    PrefsPage* page = open(sampleRecord());
    // The target tab is built first, so its mirror field exists before the variable tab's action
    // changes the target.
    page->tabs()->setCurrentIndex(2);  // target, made with the record's targets
    ASSERT_NE(page->findChild<QLineEdit*>(QStringLiteral("mirrorTarget")), nullptr);
    page->tabs()->setCurrentIndex(3);  // variable
    const QString base = QDir(dir.path()).filePath(QStringLiteral("base"));
    ASSERT_TRUE(QDir().mkpath(base));
    page->findChild<QLineEdit*>(QStringLiteral("targetBase"))->setText(base);
    page->findChild<QToolButton*>(QStringLiteral("applyDirectoryStructure"))->click();
    // The action sets the mirror target to the chosen base joined with "mirror".
    const std::string applied = qz::path::join(base.toStdString(), "mirror");
    ASSERT_EQ(page->config().mirror.target, applied);

    page->tabs()->setCurrentIndex(2);
    auto* mirror = page->findChild<QLineEdit*>(QStringLiteral("mirrorTarget"));
    // Shown again, the target tab shows the value the action wrote, not what it showed when first
    // built.
    EXPECT_EQ(mirror->text(), QString::fromStdString(applied));
    mirror->end(false);
    QTest::keyClicks(mirror, QStringLiteral("2"));
    // Typing in the field shown again edits the record, giving the applied path plus "2".
    EXPECT_EQ(page->config().mirror.target, applied + "2");
    // Exactly one mirrorTarget field exists, so showing the tab again leaves no second field
    // alongside.
    EXPECT_EQ(page->findChildren<QLineEdit*>(QStringLiteral("mirrorTarget")).size(), 1);
}

TEST_F(PrefsPageTest, MenuLabelsFollowTheLanguageAndHelpOpensTheConfigDocument)
{
    PrefsPage* page = open(sampleRecord());
    auto* menu = page->findChild<MenuButton*>(QStringLiteral("prefsMenu"));
    const auto labels = [menu] {
        QStringList texts;
        for (QAction* action : menu->buildMenu()->actions())
            texts << action->text();
        return texts;
    };
    // Labels are read from a freshly built menu each time, so a locale change shows in the next
    // build.
    EXPECT_EQ(labels(), (QStringList{"saveas", "load", "view", "help"}));
    page->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(labels(), (QStringList{"另存", "加载", "预览", "帮助"}));

    // Help is asked for once under the Chinese locale and once under US English. The launcher
    // records the config document URI with language "zh", then "en", in call order.
    page->onPrefsMenu(MenuTool::help);
    page->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    page->onPrefsMenu(MenuTool::help);
    EXPECT_EQ(launcher.launched, (QList<QUrl>{serverDocumentUri(LinkFile::qvoDocConfig, true, QStringLiteral("zh")),
                                              serverDocumentUri(LinkFile::qvoDocConfig, true, QStringLiteral("en"))}));

    // An unhandled menu tool launches nothing and opens no dialog.
    page->onPrefsMenu(MenuTool::copy);  // not a menu item of the page: nothing happens
    EXPECT_EQ(launcher.launched.size(), 2);
    EXPECT_TRUE(dialogs.requests.isEmpty());
}

TEST_F(PrefsPageTest, ScreensOfEveryTab)
{
    qz::ConfigRecord record = sampleRecord();
    // Two commands, a script, a description, authors and a log path give every tab content to
    // show.
    record.commands = {"list -s ~/Pictures --pattern *.jpg", "fdups -s ~/Pictures"};
    record.scripts = {"echo done"};
    record.description = "The photo folders, listed and checked for copies.";
    record.authors = "me@example.com";
    record.job.logpath = "~/Documents/Quarvello/joblogs";
    PrefsPage* page = open(record);
    for (int i = 0; i < page->tabs()->count(); ++i) {
        page->tabs()->setCurrentIndex(i);
        // Events are drained before each screenshot, so the newly shown tab is built and laid out.
        testing::drainEvents();
        testing::saveScreens(*root, QStringLiteral("prefs-") + page->tabs()->tabText(i));
    }
}

}  // namespace
}  // namespace qv
