/*
 * Tests the filter and search tabs, built in a PrefsTabWorld that provides a record, the list of
 * stores read through last(), child lookup by object name, and a fixed clock. Each test sets the
 * record and builds a tab with makeTab. It then drives the controls as a user would and checks
 * what was stored and under which section. Two tests also save screenshots of the tabs.
 */
#include "core/controls/filter_chip_wrap.h"
#include "settings/tab_toolkit/date_time_input.h"
#include "settings/tab_toolkit/date_time_pickers.h"
#include "settings/tab_toolkit/input_chip.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/size_range_input.h"
#include "settings/tab_toolkit/testing/prefs_tab_world.h"
#include "settings/tab_toolkit/text_list_input.h"
#include "settings/filter_tabs/filter_tab.h"
#include "settings/filter_tabs/search_tab.h"
#include "testing/qt/screenshots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// The fixture adds nothing to the world; each test starts from a fresh record.
class FilterTabTest : public ::testing::Test, protected testing::PrefsTabWorld {
protected:
};

TEST_F(FilterTabTest, StartsFromTheRecordAndRendersBothBounds)
{
    record.pattern = "**/*.md";
    record.excludes = {"*.tmp", "node_modules"};
    record.sizeGe = "10M";
    record.sizeLe = "1.5G";
    record.timeGe = "20240102T153000";
    record.timeLe = "20240305";
    record.fields = {"size", "ok", "colour"};
    makeTab<FilterTab>(false, false, {720, 700});

    EXPECT_EQ(child<QLineEdit>("pattern")->text(), QStringLiteral("**/*.md"));
    EXPECT_EQ(child<TextListInput>("excludes")->items(), (QStringList{"*.tmp", "node_modules"}));
    auto* sizes = child<SizeRangeInput>("sizeRangeInput");
    // The lower bound "10M" shows as 10.0 in its value edit; the upper bound "1.5G" keeps its unit
    // G.
    EXPECT_EQ(sizes->valueEdit(false)->text(), QStringLiteral("10.0"));
    EXPECT_EQ(sizes->unit(true), QStringLiteral("G"));
    auto* after = child<DateTimeInput>("after");
    EXPECT_EQ(after->dateEdit()->text(), QStringLiteral("20240102"));
    EXPECT_EQ(after->timeEdit()->text(), QStringLiteral("153000"));
    auto* before = child<DateTimeInput>("before");
    EXPECT_EQ(before->dateEdit()->text(), QStringLiteral("20240305"));
    // "20240305" has no time part, so the before time edit stays empty.
    EXPECT_EQ(before->timeEdit()->text(), QString());
    auto* fields = child<FilterChipWrap>("outputFields");
    QStringList selected;
    for (const ChipState& state : *fields->states()) {
        if (state.selected.value_or(false))
            selected << state.name;
    }
    // "colour" is no result field and gets no chip. The selected names come in chip order, "ok"
    // before "size".
    EXPECT_EQ(selected, (QStringList{"ok", "size"}));
    // Building the tab from the record stores nothing.
    EXPECT_TRUE(stored.empty());
    testing::saveScreens(*host, QStringLiteral("prefs-tab-filter"), {720, 700});
}

TEST_F(FilterTabTest, TimeBoundsThatDoNotReadStartEmpty)
{
    record.timeGe = "yesterday";
    makeTab<FilterTab>();
    EXPECT_EQ(child<DateTimeInput>("after")->dateEdit()->text(), QString());
    EXPECT_EQ(child<DateTimeInput>("before")->dateEdit()->text(), QString());
}

TEST_F(FilterTabTest, PatternEditsAreStoredAtOnceUnderFilter)
{
    makeTab<FilterTab>();
    QLineEdit* pattern = child<QLineEdit>("pattern");
    pattern->clear();
    EXPECT_EQ(last().section, QStringLiteral("filter"));
    EXPECT_EQ(last().changed.pattern, "");
    QTest::keyClicks(pattern, QStringLiteral("*.txt"));
    EXPECT_EQ(last().changed.pattern, "*.txt");
    EXPECT_EQ(record.pattern, "*.txt");
}

TEST_F(FilterTabTest, AnEleventhExcludeIsRefusedAndTheListIsStoredWhole)
{
    // The list starts with nine items, so the "*.log" added below is the tenth and last one the
    // list allows.
    for (int i = 0; i < 9; ++i)
        record.excludes.push_back("x" + std::to_string(i));
    makeTab<FilterTab>();
    auto* excludes = child<TextListInput>("excludes");
    QTest::keyClicks(excludes->edit(), QStringLiteral("*.log"));
    QTest::keyClick(excludes->edit(), Qt::Key_Return);
    EXPECT_EQ(last().section, QStringLiteral("filter"));
    EXPECT_EQ(last().changed.excludes.size(), 10u);
    EXPECT_EQ(last().changed.excludes.back(), "*.log");
    QTest::keyClicks(excludes->edit(), QStringLiteral("*.bak"));
    QTest::keyClick(excludes->edit(), Qt::Key_Return);
    EXPECT_EQ(excludes->field()->message(), QStringLiteral("limit reached, max 10."));
    // The refused eleventh item adds no store; the only store is the one for "*.log".
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(record.excludes.size(), 10u);
    // Deleting the first chip stores the list without "x0".
    excludes->chips().front()->deleteButton()->click();
    EXPECT_EQ(record.excludes.front(), "x1");
    EXPECT_EQ(record.excludes.size(), 9u);
}

TEST_F(FilterTabTest, SizeBoundsAreTheValueAndUnitOrEmpty)
{
    makeTab<FilterTab>();
    auto* sizes = child<SizeRangeInput>("sizeRangeInput");
    QComboBox* units = sizes->unitDropdown(false)->comboBox();
    // Index 3 of the lower bound's units gives G, as the stored "5G" shows; the upper bound keeps
    // its M.
    units->setCurrentIndex(3);
    Q_EMIT units->activated(3);
    QTest::keyClicks(sizes->valueEdit(false), QStringLiteral("5"));
    EXPECT_EQ(last().section, QStringLiteral("filter"));
    EXPECT_EQ(record.sizeGe, "5G");
    QTest::keyClicks(sizes->valueEdit(true), QStringLiteral("700"));
    EXPECT_EQ(record.sizeLe, "700M");
    // Clearing the lower bound stores it as "" and leaves the upper bound alone.
    sizes->findChild<QToolButton*>(QStringLiteral("sizeGeClean"))->click();
    EXPECT_EQ(record.sizeGe, "");
    EXPECT_EQ(record.sizeLe, "700M");
}

TEST_F(FilterTabTest, TimeBoundsAreTheDateThenTAndTheTime)
{
    record.timeGe = "20240102T153000";
    makeTab<FilterTab>();
    auto* after = child<DateTimeInput>("after");
    // Clearing the time stores the date alone; clearing the date afterwards stores "".
    after->findChild<QToolButton*>(QStringLiteral("timeClean"))->click();
    EXPECT_EQ(record.timeGe, "20240102");
    after->findChild<QToolButton*>(QStringLiteral("dateClean"))->click();
    EXPECT_EQ(record.timeGe, "");

    // A time picked while the date is empty takes today's date (the world's clock: 5 January 2026).
    auto* before = child<DateTimeInput>("before");
    before->pickFilterTime();
    auto* picker = before->findChild<TimePickerDialog*>();
    ASSERT_NE(picker, nullptr);
    picker->timeEdit()->setTime(QTime(8, 5));
    picker->accept();
    // The picker's answer arrives through the event loop, so the events are drained before
    // checking.
    testing::drainEvents();
    EXPECT_EQ(last().section, QStringLiteral("filter"));
    EXPECT_EQ(record.timeLe, "20260105T080500");
}

TEST_F(FilterTabTest, ResultFieldsAreStoredInTheirOwnOrderWithoutUnknownNames)
{
    record.fields = {"size", "ok", "colour"};
    makeTab<FilterTab>();
    child<FilterChipWrap>("outputFields")->chip(QStringLiteral("type"))->click();
    EXPECT_EQ(last().section, QStringLiteral("fields"));
    // "colour" is dropped, and "type" takes its chip's place between "ok" and "size".
    EXPECT_EQ(last().changed.fields, (Strings{"ok", "type", "size"}));
    child<FilterChipWrap>("outputFields")->chip(QStringLiteral("ok"))->click();
    EXPECT_EQ(record.fields, (Strings{"type", "size"}));
}

TEST_F(FilterTabTest, SearchTabStartsFromTheSearchSectionAndStoresItWhole)
{
    record.search = {.regexp = "fo+", .replace = "bar", .linebyline = true, .rei = true};
    SearchTab& search = makeTab<SearchTab>();
    EXPECT_EQ(child<QLineEdit>("regexp")->text(), QStringLiteral("fo+"));
    EXPECT_EQ(child<QLineEdit>("replace")->text(), QStringLiteral("bar"));
    auto* options = child<FilterChipWrap>("regexpOptions");
    EXPECT_TRUE(options->chip(QStringLiteral("reI"))->isChecked());
    EXPECT_FALSE(options->chip(QStringLiteral("reS"))->isChecked());
    testing::saveScreens(*host, QStringLiteral("prefs-tab-search"), {720, 420});

    // One chip click stores the whole section: the earlier values together with the new flag.
    options->chip(QStringLiteral("reS"))->click();
    EXPECT_EQ(last().section, QStringLiteral("search"));
    qz::SearchSection expected{.regexp = "fo+", .replace = "bar", .linebyline = true, .rei = true, .res = true};
    EXPECT_EQ(last().changed.search, expected);

    QTest::keyClicks(child<QLineEdit>("replace"), QStringLiteral("!"));
    expected.replace = "bar!";
    EXPECT_EQ(record.search, expected);
    // Clearing the field stores an empty expression rather than leaving it out.
    child<QLineEdit>("regexp")->clear();
    expected.regexp = "";
    EXPECT_EQ(record.search, expected);

    // The check box shows the record's value after each store, off and on again.
    auto* lineByLine = child<QCheckBox>("lineByLine");
    EXPECT_TRUE(lineByLine->isChecked());
    lineByLine->click();
    EXPECT_FALSE(record.search.linebyline);
    EXPECT_FALSE(lineByLine->isChecked());
    lineByLine->click();
    EXPECT_TRUE(record.search.linebyline);
    EXPECT_TRUE(lineByLine->isChecked());
    // A record changed outside the tab shows only after recordChanged.
    record.search.linebyline = false;
    search.recordChanged();
    EXPECT_FALSE(lineByLine->isChecked());
}

}  // namespace
}  // namespace qv
