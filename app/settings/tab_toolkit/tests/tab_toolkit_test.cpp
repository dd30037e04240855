/*
 * Tests the Prefs tab inputs through their widgets: each control is shown in a Host window, driven
 * by clicks, typed keys and combo activations, and checked by the texts it shows and the reports
 * its callbacks collect. Date inputs read a FakeClock, so the picker's start date and the date
 * filled in for a picked time are fixed. Several tests also save screenshots of the laid-out
 * controls.
 */
#include "engine/vars/size_unit.h"
#include "settings/tab_toolkit/archive_type_chips.h"
#include "settings/tab_toolkit/date_time_input.h"
#include "settings/tab_toolkit/date_time_pickers.h"
#include "settings/tab_toolkit/input_chip.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/size_range_input.h"
#include "settings/tab_toolkit/text_list_input.h"
#include "settings/tab_toolkit/unit_dropdown.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using Report = std::pair<QString, QString>;

// A window that shows one control at a time, so the controls lay out and render as in a tab.
struct Host {
    // Replaces any earlier window; the old window owns the control it showed, so that control is
    // destroyed and a pointer from an earlier show() dangles. The stretch keeps the control at the
    // top, and draining events lets it lay out before checks.
    template <class T>
    T* show(T* control, QSize size = {640, 160})
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        control->setParent(window.get());
        layout->addWidget(control);
        layout->addStretch();
        window->resize(size);
        window->show();
        testing::drainEvents();
        return control;
    }
    std::unique_ptr<QWidget> window;
};

QToolButton* button(QWidget& control, const char* name)
{
    return control.findChild<QToolButton*>(QString::fromLatin1(name));
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so it is
// emitted by hand to act like a pick.
void chooseEntry(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

TEST(DateTimeTexts, DatesAndTimesAreWrittenWithoutSeparatorsAndSecondsAsZeros)
{
    // The year is not padded: 987 gives seven digits. Seconds are written as 00, so 14:07:45 gives
    // 140700.
    EXPECT_EQ(formatDateText(QDate(2024, 3, 5)), QStringLiteral("20240305"));
    EXPECT_EQ(formatDateText(QDate(987, 11, 30)), QStringLiteral("9871130"));
    EXPECT_EQ(formatTimeText(QTime(14, 7, 45)), QStringLiteral("140700"));
    EXPECT_EQ(formatTimeText(QTime(0, 0)), QStringLiteral("000000"));
}

TEST(ArchiveTypeChips, StartsAtTheGivenIndexAndReportsEveryTap)
{
    Host host;
    QStringList chosen;
    auto* chips = host.show(new ArchiveTypeChips(QStringLiteral("choice archive type"),
                                                 {QStringLiteral("tgz"), QStringLiteral("tar")}, 1,
                                                 [&](const QString& option) { chosen << option; }));
    EXPECT_EQ(chips->selected(), QStringLiteral("tar"));
    EXPECT_TRUE(chips->chip(QStringLiteral("tar"))->isChecked());
    EXPECT_FALSE(chips->chip(QStringLiteral("tgz"))->isChecked());
    testing::saveScreens(*host.window, QStringLiteral("input-archive-type-chips"), {360, 90});

    chips->chip(QStringLiteral("tgz"))->click();
    chips->chip(QStringLiteral("tgz"))->click();  // a tap on the selected chip is reported too
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("tgz"), QStringLiteral("tgz")}));
    EXPECT_EQ(chips->selected(), QStringLiteral("tgz"));
    EXPECT_TRUE(chips->chip(QStringLiteral("tgz"))->isChecked());
    EXPECT_FALSE(chips->chip(QStringLiteral("tar"))->isChecked());
}

class DateTimeInputTest : public ::testing::Test {
protected:
    DateTimeInput* make(std::optional<DateTimeStart> start)
    {
        return host.show(new DateTimeInput(
            start, QStringLiteral("after date (YYYYMMDD)"), QStringLiteral("after time (HHMMSS)"),
            [this](const QString& date, const QString& time) { reports.emplace_back(date, time); }, clock));
    }

    // The fixed now from which the date picker's start and bounds and the date filled by the time
    // picker are derived.
    testing::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 30))};
    Host host;
    std::vector<Report> reports;
};

TEST_F(DateTimeInputTest, StartShowsTheDateAndTheTimeWithZeroSeconds)
{
    DateTimeInput* input = make(DateTimeStart{QDate(2024, 3, 5), QTime(14, 7, 45)});
    EXPECT_EQ(input->dateEdit()->text(), QStringLiteral("20240305"));
    EXPECT_EQ(input->timeEdit()->text(), QStringLiteral("140700"));
    // The date text can't be typed; it changes only through the picker or the clean button.
    EXPECT_TRUE(input->dateEdit()->isReadOnly());
    testing::saveScreens(*host.window, QStringLiteral("input-date-time"), {640, 110});

    input = make(DateTimeStart{QDate(2024, 3, 5), std::nullopt});
    EXPECT_EQ(input->dateEdit()->text(), QStringLiteral("20240305"));
    // A start with a date but no time shows an empty time.
    EXPECT_EQ(input->timeEdit()->text(), QString());
    input = make(std::nullopt);
    EXPECT_EQ(input->dateEdit()->text(), QString());
    // Building an input from a start reports nothing.
    EXPECT_TRUE(reports.empty());
}

TEST_F(DateTimeInputTest, CleaningTheDateClearsTheWholeBoundCleaningTheTimeKeepsTheDate)
{
    DateTimeInput* input = make(DateTimeStart{QDate(2024, 3, 5), QTime(14, 7)});
    // Cleaning the time reports the date alone.
    button(*input, "timeClean")->click();
    EXPECT_EQ(reports.back(), Report(QStringLiteral("20240305"), QString()));
    // make() replaces the window, which destroys the input above, so the new one is fetched from
    // the window.
    make(DateTimeStart{QDate(2024, 3, 5), QTime(14, 7)});
    input = qobject_cast<DateTimeInput*>(host.window->findChild<DateTimeInput*>());
    button(*input, "dateClean")->click();
    EXPECT_EQ(reports.back(), Report(QString(), QString()));
    EXPECT_EQ(input->timeEdit()->text(), QStringLiteral("140700"));  // shown, but no longer part of the bound
}

TEST_F(DateTimeInputTest, DatePickerStartsThreeDaysBackWithinThreeYearsEitherWay)
{
    DateTimeInput* input = make(std::nullopt);
    button(*input, "datePick")->click();
    auto* picker = input->findChild<DatePickerDialog*>();
    ASSERT_NE(picker, nullptr);
    // Three days before the clock's date; the bounds are January 1 of the clock's year minus three
    // and plus three (2023 and 2029).
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 12, 30));
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2023, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2029, 1, 1));
    testing::saveScreens(*picker, QStringLiteral("input-date-picker"), {420, 340});
    picker->calendar()->setSelectedDate(QDate(2025, 7, 9));
    picker->accept();
    testing::drainEvents();
    // Once events are drained, the accepted picker is no longer a child of the input.
    EXPECT_EQ(input->findChild<DatePickerDialog*>(), nullptr);
    EXPECT_EQ(input->dateEdit()->text(), QStringLiteral("20250709"));
    EXPECT_EQ(reports.back(), Report(QStringLiteral("20250709"), QString()));

    // A date already shown is where the picker starts; cancelling changes nothing.
    input->pickFilterDate();
    picker = input->findChild<DatePickerDialog*>();
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 7, 9));
    picker->reject();
    testing::drainEvents();
    // Still only the report from the accepted pick.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(DateTimeInputTest, PickingATimeWithoutADateFillsTodayAndReportsBoth)
{
    DateTimeInput* input = make(std::nullopt);
    button(*input, "timePick")->click();
    auto* picker = input->findChild<TimePickerDialog*>();
    ASSERT_NE(picker, nullptr);
    // With no time shown, the picker starts at midnight.
    EXPECT_EQ(picker->timeEdit()->time(), QTime(0, 0));
    testing::saveScreens(*picker, QStringLiteral("input-time-picker"), {260, 110});
    picker->timeEdit()->setTime(QTime(15, 30));
    picker->accept();
    testing::drainEvents();
    // The empty date is filled from the clock, and 15:30 is reported as 153000.
    EXPECT_EQ(input->dateEdit()->text(), QStringLiteral("20260102"));
    EXPECT_EQ(reports.back(), Report(QStringLiteral("20260102"), QStringLiteral("153000")));

    input->pickFilterTime();
    input->findChild<TimePickerDialog*>()->reject();
    testing::drainEvents();
    // Rejecting the picker adds no report.
    EXPECT_EQ(reports.size(), 1u);
}

class SizeRangeInputTest : public ::testing::Test {
protected:
    SizeRangeInput* make(const QString& lower, const QString& upper = {})
    {
        // Each bound's callback collects into its own vector, so a change to one bound can be
        // checked to leave the other untouched.
        return host.show(new SizeRangeInput(
            lower, upper, [this](const QString& v, const QString& u) { lowers.emplace_back(v, u); },
            [this](const QString& v, const QString& u) { uppers.emplace_back(v, u); }));
    }

    Host host;
    std::vector<Report> lowers;
    std::vector<Report> uppers;
};

TEST_F(SizeRangeInputTest, StartSplitsTheSizeIntoAOneDecimalValueAndItsUnit)
{
    struct Case {
        const char* text;
        const char* value;
        const char* unit;
    };
    // Besides plain sizes, the cases cover a number with no unit (bytes), unit spellings such as
    // KiB and a lower-case kb after a space (both K), and texts that are no size, which start
    // empty with M.
    constexpr Case kCases[] = {
        {"1.5G", "1.5", "G"}, {"300", "300.0", "B"}, {"10M", "10.0", "M"},   {"10KiB", "10.0", "K"},
        {"ten", "", "M"},     {"", "", "M"},         {"1.25G", "1.25", "G"}, {"0.125 kb", "0.125", "K"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        SizeRangeInput* input = make(QString::fromLatin1(c.text), QString::fromLatin1(c.text));
        for (bool upper : {false, true}) {
            EXPECT_EQ(input->valueEdit(upper)->text(), QString::fromLatin1(c.value));
            EXPECT_EQ(input->unit(upper), QString::fromLatin1(c.unit));
            EXPECT_EQ(input->unitDropdown(upper)->selected(), QString::fromLatin1(c.unit));
        }
    }
    make(QStringLiteral("10M"), QStringLiteral("1.5G"));
    testing::saveScreens(*host.window, QStringLiteral("input-size-range"), {720, 110});
    // Starting values are not reported.
    EXPECT_TRUE(lowers.empty());
}

TEST_F(SizeRangeInputTest, ValueAndUnitChangesAreReportedWithTheBoundsCurrentUnit)
{
    SizeRangeInput* input = make(QString());
    QComboBox* units = input->unitDropdown(false)->comboBox();
    // Index 3 is GB in the order of unitLabels(): B, KB, MB, GB, TB, PB.
    chooseEntry(units, 3);  // GB while the value is empty: nothing to report
    EXPECT_TRUE(lowers.empty());
    QTest::keyClicks(input->valueEdit(false), QStringLiteral("5"));
    EXPECT_EQ(lowers.back(), Report(QStringLiteral("5"), QStringLiteral("G")));
    QTest::keyClicks(input->valueEdit(false), QStringLiteral("6"));
    EXPECT_EQ(lowers.back(), Report(QStringLiteral("56"), QStringLiteral("G")));
    // Index 1 is KB; a unit change reports the current value again with the new unit.
    chooseEntry(units, 1);
    EXPECT_EQ(lowers.back(), Report(QStringLiteral("56"), QStringLiteral("K")));
    EXPECT_TRUE(uppers.empty());

    // Only digits and one decimal point stay, whatever is typed or pasted.
    QTest::keyClicks(input->valueEdit(true), QStringLiteral("1a2"));
    EXPECT_EQ(input->valueEdit(true)->text(), QStringLiteral("12"));
    EXPECT_EQ(uppers.back(), Report(QStringLiteral("12"), QStringLiteral("M")));

    // Cleaning reports an empty value and unit and empties only its own bound.
    button(*input, "sizeGeClean")->click();
    EXPECT_EQ(lowers.back(), Report(QString(), QString()));
    EXPECT_EQ(input->valueEdit(false)->text(), QString());
    EXPECT_EQ(input->valueEdit(true)->text(), QStringLiteral("12"));
}

TEST_F(SizeRangeInputTest, TypedDecimalsAreKeptAsTyped)
{
    struct Case {
        const char* start;
        const char* typed;
        const char* shown;
    };
    // With start 10M the field shows 10.0, so a typed 5 appended at the end gives 10.05; a second
    // point or a letter is dropped as it is typed.
    constexpr Case kCases[] = {
        {"", "1.5", "1.5"},     // 1.5G can be entered
        {"10M", "5", "10.05"},  // the shown 10.0 keeps its point
        {"", "1.2.3", "1.23"},  // one point only
        {"", "0.25x", "0.25"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        lowers.clear();
        SizeRangeInput* input = make(QString::fromLatin1(c.start));
        QLineEdit* value = input->valueEdit(false);
        // Moves the cursor after any start text so the typed keys are appended.
        value->end(false);
        QTest::keyClicks(value, QString::fromLatin1(c.typed));
        EXPECT_EQ(value->text(), QString::fromLatin1(c.shown));
        ASSERT_FALSE(lowers.empty());
        EXPECT_EQ(lowers.back(), Report(QString::fromLatin1(c.shown), QStringLiteral("M")));
    }
    testing::saveScreens(*host.window, QStringLiteral("input-size-range-typed"), {720, 110});
}

TEST_F(SizeRangeInputTest, EveryReportedSizeIsOneTheEngineReads)
{
    struct Case {
        const char* typed;
        const char* reported;  // the value; "" clears the bound
    };
    // ".5" gets a leading 0, "5." loses its point, a lone "." reports an empty value that clears
    // the bound, "..5" keeps one point and becomes 0.5, and leading zeros stay.
    constexpr Case kCases[] = {
        {".5", "0.5"}, {"5.", "5"}, {".", ""}, {"..5", "0.5"}, {"007", "007"}, {"1.25", "1.25"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        lowers.clear();
        SizeRangeInput* input = make(QString());
        QTest::keyClicks(input->valueEdit(false), QString::fromLatin1(c.typed));
        ASSERT_FALSE(lowers.empty());
        EXPECT_EQ(lowers.back(), Report(QString::fromLatin1(c.reported), QStringLiteral("M")));
        // Every report, one per keystroke, must parse: typing "5." reports "5" twice, never "5.".
        for (const Report& report : lowers) {
            if (!report.first.isEmpty()) {
                EXPECT_TRUE(qz::parseSizeWithUnit((report.first + report.second).toStdString()).has_value())
                    << report.first.toStdString();
            }
        }
        // Switching to GB re-reports the current value; only non-empty values are checked after
        // the switch.
        chooseEntry(input->unitDropdown(false)->comboBox(), 3);
        if (!QString::fromLatin1(c.reported).isEmpty()) {
            EXPECT_EQ(lowers.back(), Report(QString::fromLatin1(c.reported), QStringLiteral("G")));
        }
    }
}

TEST_F(SizeRangeInputTest, ASizeTooLargeForTheEngineIsNotStoredAndTheFieldSaysSo)
{
    SizeRangeInput* input = make(QStringLiteral("1.25G"));
    // Index 5 is PB.
    chooseEntry(input->unitDropdown(false)->comboBox(), 5);  // 1.25P: fine
    ASSERT_FALSE(lowers.empty());
    EXPECT_EQ(lowers.back(), Report(QStringLiteral("1.25"), QStringLiteral("P")));
    lowers.clear();
    QLineEdit* value = input->valueEdit(false);
    // Selecting all makes the first typed key replace 1.25.
    value->selectAll();
    // Each keystroke reports: 9, 90 and 900 pass, and only the fourth key is refused.
    QTest::keyClicks(value, QStringLiteral("9000"));  // 9000P is past 2^63 bytes
    auto* field = input->findChild<OutlinedField*>(QStringLiteral("sizeGe"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->message(), QStringLiteral("please enter your file size"));
    for (const Report& report : lowers)
        EXPECT_TRUE(qz::parseSizeWithUnit((report.first + report.second).toStdString()).has_value());
    // The refused 9000 left the last report at 900, though the field still shows 9000.
    EXPECT_EQ(lowers.back(), Report(QStringLiteral("900"), QStringLiteral("P")));
    // Back to 900: reported again, and the message is cleared.
    value->backspace();
    EXPECT_TRUE(field->message().isEmpty());
    EXPECT_EQ(lowers.back(), Report(QStringLiteral("900"), QStringLiteral("P")));
    // A unit change takes the value from the field text, now 900.
    chooseEntry(input->unitDropdown(false)->comboBox(), 3);
    EXPECT_EQ(lowers.back(), Report(QStringLiteral("900"), QStringLiteral("G")));
}

TEST(UnitDropdown, StartsAtTheFirstUnitForAnUnknownOneAndReportsOnlyChanges)
{
    Host host;
    QStringList chosen;
    auto* dropdown =
        host.show(new UnitDropdown(QStringLiteral("unit"), QStringLiteral("X"), SizeRangeInput::unitLabels(),
                                   [&](const QString& unit) { chosen << unit; }));
    // "X" is no key of the labels, so the first unit, B, is selected.
    EXPECT_EQ(dropdown->selected(), QStringLiteral("B"));
    EXPECT_EQ(dropdown->comboBox()->currentText(), QStringLiteral("B"));
    // The combo shows the long label, while selected() gives the key.
    EXPECT_EQ(dropdown->comboBox()->itemText(4), QStringLiteral("TB"));
    // Choosing the entry already selected reports nothing.
    chooseEntry(dropdown->comboBox(), 0);
    EXPECT_TRUE(chosen.isEmpty());
    chooseEntry(dropdown->comboBox(), 5);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("P")});
    EXPECT_EQ(dropdown->selected(), QStringLiteral("P"));
}

TEST(TextListItemCheck, EmptyThenFullThenTheOwnersCheck)
{
    const ItemCheck noDigits = [](const QString& text) {
        return text.contains(QLatin1Char('1')) ? QStringLiteral("no ones") : QString();
    };
    // Checks run in order: an empty text first, then the count against the limit (10 of 10 is
    // full, even though the owner's check would also refuse "a1"), then the owner's check; with no
    // check and room left the message is empty.
    EXPECT_EQ(checkTextListItem(QString(), 10, 10, noDigits), QStringLiteral("please enter your text."));
    EXPECT_EQ(checkTextListItem(QStringLiteral("a1"), 10, 10, noDigits), QStringLiteral("limit reached, max 10."));
    EXPECT_EQ(checkTextListItem(QStringLiteral("a1"), 9, 10, noDigits), QStringLiteral("no ones"));
    EXPECT_EQ(checkTextListItem(QStringLiteral("a1"), 9, 10, {}), QString());
}

class TextListInputTest : public ::testing::Test {
protected:
    TextListInput* make(const QStringList& items, int maxItems, ItemCheck check = {})
    {
        return host.show(new TextListInput(
                             QStringLiteral("glob list after exclusion patterns"), items, maxItems,
                             [this](const QString& item, const QStringList& list) { reports.emplace_back(item, list); },
                             std::move(check)),
                         {640, 200});
    }
    // The chip texts in the order they are shown.
    static QStringList texts(const TextListInput& input)
    {
        QStringList shown;
        for (InputChip* chip : input.chips())
            shown << chip->text();
        return shown;
    }

    Host host;
    std::vector<std::pair<QString, QStringList>> reports;
};

TEST_F(TextListInputTest, AFullListRefusesAnItemUntilAChipIsDeleted)
{
    QStringList ten;
    // Ten items fill a list whose limit is 10.
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("*.tmp%1").arg(i);
    TextListInput* input = make(ten, 10);
    testing::saveScreens(*host.window, QStringLiteral("input-text-list"), {640, 200});
    QTest::keyClicks(input->edit(), QStringLiteral("*.log"));
    // Refused: the message shows, the items stay, nothing is reported.
    button(*input, "textListAdd")->click();
    EXPECT_EQ(input->field()->message(), QStringLiteral("limit reached, max 10."));
    EXPECT_EQ(input->items(), ten);
    EXPECT_TRUE(reports.empty());
    testing::saveScreens(*host.window, QStringLiteral("input-text-list-full"), {640, 220});

    // Deleting a chip reports the removed item with the remaining list; draining events lets
    // queued work run before the check.
    input->chips().at(3)->deleteButton()->click();
    testing::drainEvents();
    ten.removeAt(3);
    EXPECT_EQ(reports.back(), std::make_pair(QStringLiteral("*.tmp3"), ten));
    QTest::keyClick(input->edit(), Qt::Key_Return);  // submitting the field adds like the button
    ten << QStringLiteral("*.log");
    EXPECT_EQ(input->items(), ten);
    EXPECT_EQ(texts(*input), ten);
    EXPECT_EQ(reports.back(), std::make_pair(QStringLiteral("*.log"), ten));
    // A successful add clears both the message and the typed text.
    EXPECT_EQ(input->field()->message(), QString());
    EXPECT_EQ(input->edit()->text(), QString());
}

TEST_F(TextListInputTest, AnOwnersItemDoesNotPassTheLimitEither)
{
    TextListInput* input = make({QStringLiteral("a")}, 2);
    // appendItem returns whether the item went in; neither call is reported, only refused at the
    // limit with the field's message.
    EXPECT_TRUE(input->appendItem(QStringLiteral("b")));
    EXPECT_FALSE(input->appendItem(QStringLiteral("c")));
    EXPECT_EQ(input->items(), (QStringList{"a", "b"}));
    EXPECT_EQ(texts(*input), (QStringList{"a", "b"}));
    EXPECT_EQ(input->field()->message(), QStringLiteral("limit reached, max 2."));
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextListInputTest, DuplicatesAreKeptAndDeletingOneRemovesTheFirst)
{
    TextListInput* input = make({QStringLiteral("a"), QStringLiteral("b")}, 5);
    QTest::keyClicks(input->edit(), QStringLiteral("a"));
    button(*input, "textListAdd")->click();
    EXPECT_EQ(input->items(), (QStringList{"a", "b", "a"}));
    // The chip at index 2 is the second "a", yet the list loses its first "a".
    input->chips().at(2)->deleteButton()->click();
    testing::drainEvents();
    EXPECT_EQ(input->items(), (QStringList{"b", "a"}));
    EXPECT_EQ(texts(*input), (QStringList{"b", "a"}));
}

TEST_F(TextListInputTest, EmptyTextsAndTextsTheCheckRefusesShowTheirMessage)
{
    TextListInput* input = make({}, 5, [](const QString& text) {
        return text.contains(QLatin1Char('=')) ? QString()
                                               : QStringLiteral("invalid, define variable input name=value");
    });
    // An empty text gets the empty-text message before the owner's check runs.
    button(*input, "textListAdd")->click();
    EXPECT_EQ(input->field()->message(), QStringLiteral("please enter your text."));
    QTest::keyClicks(input->edit(), QStringLiteral("name"));
    button(*input, "textListAdd")->click();
    EXPECT_EQ(input->field()->message(), QStringLiteral("invalid, define variable input name=value"));
    EXPECT_EQ(input->edit()->text(), QStringLiteral("name"));  // kept for the user to fix
    testing::saveScreens(*host.window, QStringLiteral("input-text-list-refused"), {640, 160});
    // A refused text adds no item and reports nothing.
    EXPECT_TRUE(input->items().isEmpty());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace qv
