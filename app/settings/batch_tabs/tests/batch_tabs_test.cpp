/*
 * Tests the batch, metadata and cronjob tabs through their widgets, found by object name. The
 * fixture's store callback records each section name and takes the stored copy as the new record,
 * as the page does. It also checks fieldLines against a table of cases. The fixture can make
 * storing throw and can swap the file dialogs. This lets a test cover a directory chooser that
 * answers later and a store that fails inside that answer.
 */
#include "settings/batch_tabs/batch_tab.h"
#include "settings/batch_tabs/cron_job_tab.h"
#include "settings/batch_tabs/field_lines.h"
#include "settings/batch_tabs/metadata_tab.h"
#include "settings/tab_toolkit/outlined_field.h"

#include "core/base/uncaught.h"
#include "online/page_host/testing/page_host_world.h"
#include "platform/file_dialogs/testing/fake_file_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

// A tab over a record of its own; every stored section is recorded and taken into the record, as
// the page does for the fields the tab changes.
class BatchTabsTest : public ::testing::Test, protected testing::PageHostWorld {
protected:
    void SetUp() override
    {
        // The tabs choose directories through the platform's dialogs; this fake answers with
        // answerDirectory, which the tests set.
        platform.fileDialogs = &dialogs;
        // The host has no pages; the tabs only need its context.
        root = makeHost([](const AppContext&) { return QMap<QString, AppRouter::PageFactory>{}; });
    }

    template <class Tab>
    std::unique_ptr<Tab> makeTab(bool ios = false)
    {
        PrefsTabContext context{record,
                                [this](const QString& section, const qz::ConfigRecord& changed) {
                                    // A failing store throws before anything is recorded, so
                                    // sections and record stay as they were.
                                    if (storeFails)
                                        throw std::runtime_error("the store failed");
                                    sections << section;
                                    record = changed;
                                },
                                root->context(), ios, false};
        auto tab = std::make_unique<Tab>(context);
        tab->resize(600, 500);
        // The tab is sized and shown so that its fields lay out and take key clicks as on screen.
        tab->show();
        return tab;
    }

    template <class W>
    W* child(QWidget& tab, const char* name)
    {
        auto* found = tab.findChild<W*>(QString::fromLatin1(name));
        // A missing child fails the test and the null pointer is returned to the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTextEdit* multiLine(QWidget& tab, const char* name) { return child<OutlinedField>(tab, name)->editor(); }
    QLineEdit* singleLine(QWidget& tab, const char* name) { return child<OutlinedField>(tab, name)->edit(); }
    static void choose(QComboBox& box, const QString& text)
    {
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // setCurrentIndex does not emit activated, the signal of a user's choice, so the test
        // emits it itself.
        box.setCurrentIndex(index);
        Q_EMIT box.activated(index);
    }

    FakeFileDialogs dialogs;
    std::unique_ptr<PageHost> root;
    qz::ConfigRecord record;
    QStringList sections;
    bool storeFails = false;
};

TEST(FieldLinesTest, SplitsAtEveryLineEndAndDropsOnlyTheLastOne)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    // The last two cases show that only the final empty item is dropped: "a\n\n" keeps one empty
    // item.
    const Case kCases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fieldLines(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST_F(BatchTabsTest, CommandsShowOneALineAndATypedThirdLineStoresThree)
{
    record.commands = {"list -s a", "list -s b"};
    auto tab = makeTab<BatchTab>();
    QTextEdit* commands = multiLine(*tab, "commandsField");
    // Two items show as two text blocks, one a line.
    EXPECT_EQ(commands->document()->blockCount(), 2);
    EXPECT_TRUE(sections.isEmpty());  // filling the fields is no edit

    commands->moveCursor(QTextCursor::End);
    // After Return the text ends in a line end, which fieldLines drops, so the list stays at two
    // items until the first typed letter makes a third.
    QTest::keyClick(commands, Qt::Key_Return);
    QTest::keyClicks(commands, "list -s c");
    EXPECT_EQ(record.commands, (Lines{"list -s a", "list -s b", "list -s c"}));
    EXPECT_EQ(sections.last(), QStringLiteral("collect"));
}

TEST_F(BatchTabsTest, PastedScriptsAndAClearedSourceField)
{
    record.sources = {"/data/one"};
    auto tab = makeTab<BatchTab>();
    // insertPlainText changes the text once, so "echo a\necho b\n" stores once, as two items
    // without a trailing empty one.
    multiLine(*tab, "scriptsField")->insertPlainText(QStringLiteral("echo a\necho b\n"));
    EXPECT_EQ(record.scripts, (Lines{"echo a", "echo b"}));

    QTextEdit* sources = multiLine(*tab, "sourcesField");
    sources->selectAll();
    // The cleared field has empty text, so the list becomes empty, while scripts keep their value
    // because each store starts from the current record.
    QTest::keyClick(sources, Qt::Key_Backspace);
    EXPECT_EQ(record.sources, Lines{});
    EXPECT_EQ(record.scripts, (Lines{"echo a", "echo b"}));
}

TEST_F(BatchTabsTest, MetadataEditsStoreTheirTextAlone)
{
    record.name = "old";
    record.authors = "me@example.com";
    auto tab = makeTab<MetadataTab>();
    EXPECT_EQ(multiLine(*tab, "nameField")->toPlainText(), QStringLiteral("old"));
    QTest::keyClicks(multiLine(*tab, "descriptionField"), "tidy");
    EXPECT_EQ(record.description, "tidy");
    EXPECT_EQ(record.name, "old");
    EXPECT_EQ(record.authors, "me@example.com");
    // Four stores, one for each typed letter of "tidy".
    EXPECT_EQ(sections, QStringList(4, QStringLiteral("metadata")));
}

TEST_F(BatchTabsTest, APeriodStoresItsPresetAndATabShownAgainShowsTheSamePair)
{
    // The weekly preset replaces this expression in the record as soon as weekly is chosen.
    record.job.expression = "*/7 * * * *";
    auto tab = makeTab<CronJobTab>();
    QLineEdit* expression = singleLine(*tab, "expressionField");
    choose(*child<QComboBox>(*tab, "jobTimeChoice"), QStringLiteral("weekly"));
    const std::string weekly(qz::jobTimeExpression(qz::JobTime::weekly));
    EXPECT_EQ(record.job.time, "weekly");
    EXPECT_EQ(expression->text().toStdString(), weekly);
    EXPECT_EQ(record.job.expression, weekly);
    EXPECT_EQ(tab->currentTime(), qz::JobTime::weekly);

    // Shown again, the tab shows what it stored: weekly with the weekly schedule.
    tab = makeTab<CronJobTab>();
    // The new tab is built over the record the first one stored, so it reads back the same period
    // and expression.
    EXPECT_EQ(child<QComboBox>(*tab, "jobTimeChoice")->currentText(), QStringLiteral("weekly"));
    expression = singleLine(*tab, "expressionField");
    EXPECT_EQ(expression->text().toStdString(), weekly);

    expression->end(false);
    QTest::keyClicks(expression, "1");
    // Typing after the preset stores the preset with the typed character added.
    EXPECT_EQ(record.job.expression, weekly + "1");

    // The expression period has no preset: the field and the section keep what the user wrote.
    choose(*child<QComboBox>(*tab, "jobTimeChoice"), QStringLiteral("expression"));
    EXPECT_EQ(record.job.time, "expression");
    EXPECT_EQ(record.job.expression, weekly + "1");
    EXPECT_EQ(expression->text().toStdString(), record.job.expression);
}

TEST_F(BatchTabsTest, ActionDeleteAndRunOnceToggles)
{
    auto tab = makeTab<CronJobTab>();
    choose(*child<QComboBox>(*tab, "jobActionChoice"), QStringLiteral("delete"));
    EXPECT_EQ(record.job.action, "delete");
    EXPECT_EQ(tab->currentAction(), qz::JobAction::delete_);

    auto* runOnce = child<QCheckBox>(*tab, "runOnceBox");
    const bool first = record.job.runonce;
    // click() emits clicked, so each click stores; with the action choice that makes three "job"
    // stores.
    runOnce->click();
    EXPECT_EQ(record.job.runonce, !first);
    EXPECT_EQ(runOnce->isChecked(), !first);
    runOnce->click();
    EXPECT_EQ(record.job.runonce, first);
    EXPECT_EQ(runOnce->isChecked(), first);
    EXPECT_EQ(sections, QStringList(3, QStringLiteral("job")));

    // The box follows the record when it changes elsewhere.
    record.job.runonce = !first;
    // The test changes the record directly and then calls recordChanged itself, as the page would
    // after a change made elsewhere.
    tab->recordChanged();
    EXPECT_EQ(runOnce->isChecked(), !first);
}

TEST_F(BatchTabsTest, ChosenLogDirectoryIsStoredAndACancelledOneChangesNothing)
{
    auto tab = makeTab<CronJobTab>();
    auto* chooser = child<QToolButton>(*tab, "chooseLogDirectory");
    EXPECT_EQ(chooser->toolTip(), QStringLiteral("choose a directory"));
    dialogs.answerDirectory = QStringLiteral("/var/log/jobs");
    chooser->click();
    EXPECT_EQ(record.job.logpath, "/var/log/jobs");
    EXPECT_EQ(singleLine(*tab, "logPathField")->text(), QStringLiteral("/var/log/jobs"));

    // With answerDirectory empty, the second click stores nothing: the path and the count of
    // stores stay as they were.
    dialogs.answerDirectory.clear();
    chooser->click();
    EXPECT_EQ(record.job.logpath, "/var/log/jobs");
    EXPECT_EQ(sections.size(), 1);

    // A tab made for iOS shows the chooser button disabled.
    auto iosTab = makeTab<CronJobTab>(true);
    EXPECT_FALSE(child<QToolButton>(*iosTab, "chooseLogDirectory")->isEnabled());
}

// A directory chooser that answers later, from the event loop, as the platform's dialog does.
class LaterDirectoryDialogs final : public FileDialogs {
public:
    // Holds the chooser's callback until the test calls it, so the answer comes after the click
    // has returned.
    std::function<void(const QString& path)> pending;
    void chooseFiles(const FileDialogOptions&, bool, std::function<void(const QStringList&)>) override {}
    void chooseDirectory(const FileDialogOptions&, std::function<void(const QString& path)> done) override
    {
        pending = std::move(done);
    }
    void chooseSaveLocation(const FileDialogOptions&, std::function<void(const QString&)>) override {}
};

TEST_F(BatchTabsTest, AFailureAfterTheLogDirectoryChooserAnsweredStaysInTheGuard)
{
    LaterDirectoryDialogs later;
    platform.fileDialogs = &later;
    auto tab = makeTab<CronJobTab>();
    // The click returns with the callback still pending, so the guard around the click has already
    // ended.
    child<QToolButton>(*tab, "chooseLogDirectory")->click();
    ASSERT_TRUE(later.pending);
    QStringList uncaught;
    // setUncaughtSink returns the sink it replaces, which is put back after the call.
    UncaughtSink previous = setUncaughtSink([&](const QString& where, std::exception_ptr error) {
        uncaught << where + QStringLiteral(": ") + describeException(error);
    });
    storeFails = true;
    // The store throws inside the answer; the callback's own guard hands the error to the sink
    // under "CronJobTab", and nothing escapes.
    EXPECT_NO_THROW(later.pending(QStringLiteral("/var/log/jobs")));
    setUncaughtSink(previous);
    EXPECT_EQ(uncaught, QStringList{QStringLiteral("CronJobTab: the store failed")});
}

}  // namespace
}  // namespace qv
