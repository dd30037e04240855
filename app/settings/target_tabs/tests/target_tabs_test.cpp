/*
 * Widget tests for the Target and Variable tabs of the Prefs page, run on the PrefsTabWorld
 * fixture. Each test sets the fields of `record`, builds a tab with makeTab, finds widgets by
 * object name and drives them as a user would. It then checks the record, the calls collected in
 * `stored` and `last()`, the requests that reached `dialogs`, the snack bar text and the logger's
 * history. The fake `clock` is advanced so that one snack bar goes before the next message is
 * expected.
 */
#include "core/base/uncaught.h"
#include "core/app_config/app_dirs.h"
#include "core/context/app_variables.h"
#include "core/controls/snack_bar.h"
#include "engine/platform/path.h"
#include "settings/tab_toolkit/archive_type_chips.h"
#include "settings/tab_toolkit/input_chip.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/testing/prefs_tab_world.h"
#include "settings/tab_toolkit/text_list_input.h"
#include "settings/target_tabs/target_tab.h"
#include "settings/target_tabs/variable_tab.h"
#include "testing/qt/screenshots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The fixture helpers find widgets by the object names the tabs set, and they read the messenger
// and the logger that the tabs report to.
class TargetTabsTest : public ::testing::Test, protected testing::PrefsTabWorld {
protected:
    QToolButton* button(const char* name) { return child<QToolButton>(name); }
    // A line is added the way a user adds one: typed into the list's edit and committed with
    // Return.
    void add(TextListInput* list, const QString& line)
    {
        list->edit()->setText(line);
        QTest::keyClick(list->edit(), Qt::Key_Return);
    }
    // This reads the text currently shown. The tests advance the clock five seconds for each snack
    // bar that must go before a later message can be expected here.
    QString snackBar() { return root->app().messenger().currentText(); }
    // The messages of the log's error and exception entries.
    QStringList loggedErrors()
    {
        QStringList errors;
        for (const LogEntry& entry : logger.history()) {
            if (entry.kind == LogKind::exception || entry.kind == LogKind::error)
                errors << entry.error;
        }
        return errors;
    }
};

TEST_F(TargetTabsTest, TargetTabShowsTheSectionsAndClampsTheTails)
{
    // A mirror tail of 0 shows as "1" and an archive tail of 7 shows as "3", so the shown tails
    // are clamped to the range 1 to 3.
    record.mirror = {"/m", false, 0};
    record.unarchive = {"/u", true, 2, false};
    record.archive = {"/a", true, 7, "zip", "secret"};
    makeTab<TargetTab>(false, false, {720, 560});
    EXPECT_EQ(child<QLineEdit>("mirrorTarget")->text(), QStringLiteral("/m"));
    EXPECT_EQ(child<QLineEdit>("unarchiveTarget")->text(), QStringLiteral("/u"));
    EXPECT_FALSE(child<QCheckBox>("mirrorRelative")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("archiveRelative")->isChecked());
    EXPECT_EQ(child<QComboBox>("mirrorTail")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(child<QComboBox>("unarchiveTail")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(child<QComboBox>("archiveTail")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QComboBox>("archiveTail")->width(), 70);
    // "zip" is not offered, yet it is what the record holds: it shows as the chosen chip.
    auto* types = child<ArchiveTypeChips>("archiveTypeChips");
    EXPECT_EQ(types->selected(), QStringLiteral("zip"));
    EXPECT_EQ(record.archive.type, "zip");
    // Building the tab and showing the record stores nothing.
    EXPECT_TRUE(stored.empty());
    testing::saveScreens(*host, QStringLiteral("prefs-tab-target"), {720, 560});

    // Clicking a chip stores the whole archive section, with only its type changed.
    types->chip(QStringLiteral("tar"))->click();
    EXPECT_EQ(last().section, QStringLiteral("archive"));
    EXPECT_EQ(last().changed.archive, (qz::ArchiveSection{"/a", true, 7, "tar", "secret"}));
}

TEST_F(TargetTabsTest, ALoadedTypeThatIsNotOfferedShowsAsItIsAndStaysStored)
{
    struct Case {
        const char* type;
        QStringList chips;
        const char* selected;
    };
    // The offered chips are tgz and tar, plus the loaded type when it is neither of those. An
    // empty type offers only these two and selects tgz.
    const Case kCases[] = {
        {"zip", {"tgz", "tar", "zip"}, "zip"}, {"tbz", {"tgz", "tar", "tbz"}, "tbz"},
        {"txz", {"tgz", "tar", "txz"}, "txz"}, {"tar", {"tgz", "tar"}, "tar"},
        {"", {"tgz", "tar"}, "tgz"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        record.archive = {"/a", false, 1, c.type, ""};
        stored.clear();
        makeTab<TargetTab>();
        auto* types = child<ArchiveTypeChips>("archiveTypeChips");
        QStringList chips;
        for (auto* chip : types->findChildren<ChoiceChip*>())
            chips << chip->text();
        EXPECT_EQ(chips, c.chips);
        EXPECT_EQ(types->selected(), QString::fromLatin1(c.selected));
        EXPECT_TRUE(types->chip(QString::fromLatin1(c.selected))->isChecked());
        // Edits of the section carry the type as it is.
        child<QCheckBox>("archiveRelative")->click();
        EXPECT_EQ(record.archive.type, c.type);
    }
    child<ArchiveTypeChips>("archiveTypeChips")->chip(QStringLiteral("tgz"))->click();
    EXPECT_EQ(record.archive.type, "tgz");
}

TEST_F(TargetTabsTest, EachEditStoresItsWholeSectionWithTheOtherValuesCarried)
{
    record.unarchive = {"/u", false, 2, false};
    makeTab<TargetTab>();
    QLineEdit* target = child<QLineEdit>("unarchiveTarget");
    // Typing into the target stores the unarchive section with the new text, and the relative flag
    // and tail stay as they were.
    target->clear();
    QTest::keyClicks(target, QStringLiteral("/x"));
    EXPECT_EQ(last().section, QStringLiteral("unarchive"));
    EXPECT_EQ(record.unarchive, (qz::UnarchiveSection{"/x", false, 2, false}));

    child<QCheckBox>("unarchiveRelative")->click();
    EXPECT_EQ(record.unarchive, (qz::UnarchiveSection{"/x", true, 2, false}));

    QComboBox* tail = child<QComboBox>("mirrorTail");
    // setCurrentIndex alone does not emit activated, which is the signal this test relies on, so
    // it is emitted by hand. Index 2 is tail 3.
    tail->setCurrentIndex(2);
    Q_EMIT tail->activated(2);
    EXPECT_EQ(last().section, QStringLiteral("mirror"));
    EXPECT_EQ(record.mirror.tail, 3);
    // The mirror target stays at its default because only the tail was edited.
    EXPECT_EQ(record.mirror.target, std::string(qz::kDefaultMirrorTarget));

    // The check boxes and tails follow the record when the page says it changed.
    record.archive.relative = false;
    record.archive.tail = 2;
    // recordChanged makes the tab read the record again into its check boxes and tails.
    tab->recordChanged();
    EXPECT_FALSE(child<QCheckBox>("archiveRelative")->isChecked());
    EXPECT_EQ(child<QComboBox>("archiveTail")->currentText(), QStringLiteral("2"));
}

TEST_F(TargetTabsTest, AChosenDirectoryFillsOnlyItsOwnField)
{
    makeTab<TargetTab>();
    // An empty answer stands for a cancelled dialog: nothing is stored and no field changes.
    dialogs.answerDirectory = QString();
    button("archiveChoose")->click();
    EXPECT_TRUE(stored.empty());

    dialogs.answerDirectory = QStringLiteral("/data/archives");
    button("archiveChoose")->click();
    // Both clicks reach the dialog, the cancelled one included.
    EXPECT_EQ(dialogs.requests.size(), 2);
    EXPECT_EQ(dialogs.requests.back().kind, QStringLiteral("directory"));
    EXPECT_EQ(child<QLineEdit>("archiveTarget")->text(), QStringLiteral("/data/archives"));
    EXPECT_EQ(last().section, QStringLiteral("archive"));
    EXPECT_EQ(record.archive.target, "/data/archives");
    EXPECT_EQ(child<QLineEdit>("mirrorTarget")->text(), QString::fromLatin1(qz::kDefaultMirrorTarget.data()));
    EXPECT_EQ(record.mirror.target, std::string(qz::kDefaultMirrorTarget));
}

TEST_F(TargetTabsTest, ChoosersAreOffOnIosAndExtraTypesOfferEveryArchiveType)
{
    // The expectations show what the two flags do: the choosers are turned off, and all five
    // archive types are offered as chips.
    makeTab<TargetTab>(true, true);
    for (const char* name : {"mirrorChoose", "unarchiveChoose", "archiveChoose"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    auto* types = child<ArchiveTypeChips>("archiveTypeChips");
    for (const char* type : {"tgz", "tar", "zip", "tbz", "txz"})
        EXPECT_NE(types->chip(QString::fromLatin1(type)), nullptr) << type;

    makeTab<VariableTab>(true);
    EXPECT_FALSE(button("targetBaseChoose")->isEnabled());
    EXPECT_FALSE(button("homeChoose")->isEnabled());
    // Only the choosers are turned off, and the apply action stays available.
    EXPECT_TRUE(button("applyDirectoryStructure")->isEnabled());
}

TEST_F(TargetTabsTest, VariableTabStartsWithALinePerVariableAndTheTwoDirectories)
{
    record.define = {{"qz_target_dir", "D:/work"}, {"HOME", "D:/home"}, {"tag", "v1"}};
    VariableTab& variables = makeTab<VariableTab>(false, false, {720, 420});
    // Lines follow the order of the record's entries, and the qz_target_dir and HOME entries also
    // fill the two directory fields.
    EXPECT_EQ(variables.defineLines(), (QStringList{"qz_target_dir = D:/work", "HOME = D:/home", "tag = v1"}));
    EXPECT_EQ(child<QLineEdit>("targetBase")->text(), QStringLiteral("D:/work"));
    EXPECT_EQ(child<QLineEdit>("home")->text(), QStringLiteral("D:/home"));
    testing::saveScreens(*host, QStringLiteral("prefs-tab-variable"), {720, 420});
}

TEST_F(TargetTabsTest, DefineLinesAreStoredAsAMapAndTheListHoldsTwenty)
{
    makeTab<VariableTab>();
    auto* defines = child<TextListInput>("defines");
    // The list keeps the line as typed, while the record gets a map in which the value keeps every
    // '=' after the first.
    add(defines, QStringLiteral("a=b=c"));
    EXPECT_EQ(last().section, QStringLiteral("define"));
    EXPECT_EQ(record.define, (qz::DefineMap{{"a", "b=c"}}));
    // A later line with the same name replaces the value instead of adding a second entry.
    add(defines, QStringLiteral("a = x"));
    EXPECT_EQ(record.define, (qz::DefineMap{{"a", "x"}}));
    // A refused line shows the check's message and is not stored: only the two earlier adds
    // reached the store.
    add(defines, QStringLiteral("no equals"));
    EXPECT_EQ(defines->field()->message(), QStringLiteral("invalid, define variable input name=value"));
    EXPECT_EQ(stored.size(), 2u);

    // Adding v2 to v19 makes 18 more lines, which brings the list to the limit of 20.
    for (int i = 2; i < 20; ++i)
        add(defines, QStringLiteral("v%1=%1").arg(i));
    EXPECT_EQ(defines->items().size(), 20);
    // A 21st line is refused with the limit message, and the list stays at 20.
    add(defines, QStringLiteral("v20=20"));
    EXPECT_EQ(defines->field()->message(), QStringLiteral("limit reached, max 20."));
    EXPECT_EQ(defines->items().size(), 20);

    defines->chips().front()->deleteButton()->click();  // a=b=c goes; a = x still names a
    EXPECT_EQ(record.define.front(), (std::pair<std::string, std::string>{"a", "x"}));
    // Once both "a" lines are gone, the first entry comes from the next line, v2.
    defines->chips().front()->deleteButton()->click();
    EXPECT_EQ(record.define.front().first, "v2");
}

TEST_F(TargetTabsTest, AChosenHomeOrBaseBecomesTheLastLineAndStaysThroughLaterEdits)
{
    record.define = {{"HOME", "/old"}};
    VariableTab& variables = makeTab<VariableTab>();
    dialogs.answerDirectory = QStringLiteral("/new/home");
    button("homeChoose")->click();
    EXPECT_EQ(child<QLineEdit>("home")->text(), QStringLiteral("/new/home"));
    // The chooser appends "HOME=/new/home", without spaces, after the existing line, and the map
    // keeps only the later value.
    EXPECT_EQ(variables.defineLines(), (QStringList{"HOME = /old", "HOME=/new/home"}));
    EXPECT_EQ(last().section, QStringLiteral("define"));
    EXPECT_EQ(record.define, (qz::DefineMap{{"HOME", "/new/home"}}));

    dialogs.answerDirectory = QStringLiteral("/base");
    button("targetBaseChoose")->click();
    EXPECT_EQ(child<QLineEdit>("targetBase")->text(), QStringLiteral("/base"));
    // A line added in the list afterwards keeps the chosen directories in the map.
    add(child<TextListInput>("defines"), QStringLiteral("tag=1"));
    EXPECT_EQ(record.define, (qz::DefineMap{{"HOME", "/new/home"}, {"qz_target_dir", "/base"}, {"tag", "1"}}));
    // Four chips: the two HOME lines, the qz_target_dir line and tag=1.
    EXPECT_EQ(child<TextListInput>("defines")->chips().size(), 4);
}

TEST_F(TargetTabsTest, AChosenDirectoryDoesNotPassTheTwentyLineLimit)
{
    for (int i = 0; i < 20; ++i)
        record.define.emplace_back("v" + std::to_string(i), std::to_string(i));
    makeTab<VariableTab>();
    auto* defines = child<TextListInput>("defines");
    dialogs.answerDirectory = QStringLiteral("/new/home");
    // With the list full, the chooser's line is refused, so the field stays empty and nothing is
    // stored.
    button("homeChoose")->click();
    EXPECT_EQ(defines->items().size(), 20);
    EXPECT_EQ(defines->chips().size(), 20);
    EXPECT_EQ(defines->field()->message(), QStringLiteral("limit reached, max 20."));
    EXPECT_EQ(child<QLineEdit>("home")->text(), QString());
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(record.define.size(), 20u);
    testing::saveScreens(*host, QStringLiteral("prefs-tab-variable-full"), {720, 560});
}

TEST_F(TargetTabsTest, ApplyDirectoryStructureMovesTheDocumentsFolderAndTheTargets)
{
    const QString before = config.documentsBaseDir();
    record.archive = {"/a", false, 2, "tar", "pw"};
    makeTab<VariableTab>();
    QLineEdit* base = child<QLineEdit>("targetBase");

    // A base that is missing, or none at all, is refused: logged, and the snack bar says why.
    for (const QString& text : {dir.filePath(QStringLiteral("missing")), QString()}) {
        base->setText(text);
        button("applyDirectoryStructure")->click();
    }
    EXPECT_EQ(loggedErrors(), (QStringList{"not exists directory.", "not exists directory."}));
    EXPECT_EQ(config.documentsBaseDir(), before);
    EXPECT_EQ(record.archive.target, "/a");
    EXPECT_EQ(snackBar(), QStringLiteral("failure: apply directory structure, not exists directory."));
    // The fake clock is advanced so both queued failure messages expire before the success message
    // is checked.
    for (int shown = 0; shown < 2; ++shown)
        clock.advance(std::chrono::seconds(5));  // the two snack bars go

    const QString moved = dir.filePath(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().mkpath(moved));
    base->setText(moved);
    button("applyDirectoryStructure")->click();
    EXPECT_EQ(config.documentsBaseDir(), moved);
    // The job file folder follows the documents folder, and every folder named in configDirNames
    // is created under the new base.
    EXPECT_EQ(config.jobfileDir(), QDir(moved).filePath(QStringLiteral("jobfile")));
    for (const QString& name : config.configDirNames)
        EXPECT_TRUE(QFileInfo(QDir(moved).filePath(name)).isDir()) << name.toStdString();
    const std::string m = moved.toStdString();
    EXPECT_EQ(record.mirror.target, qz::path::join(m, "mirror"));
    EXPECT_EQ(record.unarchive.target, qz::path::join(m, "unarchive"));
    EXPECT_EQ(record.archive, (qz::ArchiveSection{qz::path::join(m, "archive"), false, 2, "tar", "pw"}));
    EXPECT_TRUE(stored.empty());  // written into the record directly, not through the store
    EXPECT_EQ(snackBar(), QStringLiteral("success: apply directory structure."));
}

TEST_F(TargetTabsTest, AFolderThatCannotBeMadeMovesNothingAndSaysWhatFailed)
{
    // Gives the application a known documents folder, so the test can show that a failed move
    // leaves it in place.
    initAppDocumentDir(config, dir.filePath(QStringLiteral("start")), config.configDirNames);
    const QString beforeBase = config.documentsBaseDir();
    const QString beforeJobs = config.jobfileDir();
    const QString base = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(base));
    QFile blocker(QDir(base).filePath(QStringLiteral("mirror")));  // a file where a folder must go
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    makeTab<VariableTab>();
    child<QLineEdit>("targetBase")->setText(base);
    QStringList uncaught;
    // The sink catches the error that the guard passes on. It is put back right after the click so
    // later tests get the previous handler.
    UncaughtSink previous = setUncaughtSink([&](const QString& where, std::exception_ptr error) {
        uncaught << where + QStringLiteral(": ") + describeException(error);
    });
    button("applyDirectoryStructure")->click();
    setUncaughtSink(previous);

    // The error is logged as every unexpected one, and the user is told.
    ASSERT_EQ(uncaught.size(), 1);
    // The error is reported under the guard's action name.
    EXPECT_TRUE(uncaught.front().startsWith(QStringLiteral("applyDirectoryStructure: ")))
        << uncaught.front().toStdString();
    EXPECT_TRUE(snackBar().startsWith(QStringLiteral("failure: apply directory structure, ")))
        << snackBar().toStdString();
    // The application keeps its documents folder and the record its targets.
    EXPECT_EQ(config.documentsBaseDir(), beforeBase);
    EXPECT_EQ(config.jobfileDir(), beforeJobs);
    EXPECT_EQ(record.mirror.target, std::string(qz::kDefaultMirrorTarget));
}

TEST_F(TargetTabsTest, SetAppHomeVariableSetsHomeForTheRestOfTheRun)
{
    AppVariables& variables = root->variables();
    variables.set("HOME", "/start");
    makeTab<VariableTab>();
    QLineEdit* home = child<QLineEdit>("home");
    home->setText(dir.filePath(QStringLiteral("missing")));
    button("setAppHomeVariable")->click();
    // A missing directory is refused and HOME keeps its earlier value.
    EXPECT_EQ(loggedErrors(), QStringList{"not exists directory."});
    EXPECT_EQ(variables.values().at("HOME"), "/start");
    clock.advance(std::chrono::seconds(5));  // the snack bar of the refusal goes

    home->setText(dir.path());
    button("setAppHomeVariable")->click();
    EXPECT_EQ(variables.values().at("HOME"), dir.path().toStdString());
    EXPECT_EQ(snackBar(), QStringLiteral("success: set app home variable."));

    // An empty field is refused like an empty base.
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        home->setText(text);
        button("setAppHomeVariable")->click();
    }
    EXPECT_EQ(variables.values().at("HOME"), dir.path().toStdString());
    // The logger is not cleared here, so the earlier refusal is counted with the two new ones.
    EXPECT_EQ(loggedErrors(), (QStringList{"not exists directory.", "not exists directory.", "not exists directory."}));
    EXPECT_TRUE(stored.empty());
}

TEST_F(TargetTabsTest, BothPathActionsTrimTheirFieldAndRefuseARelativePath)
{
    AppVariables& variables = root->variables();
    variables.set("HOME", "/start");
    const QString before = config.documentsBaseDir();
    const QString relative = QStringLiteral("rel/dir");
    makeTab<VariableTab>();

    struct Case {
        const char* field;
        const char* button;
        const char* failure;
    };
    const Case kCases[] = {
        {"home", "setAppHomeVariable", "failure: set app home variable, not absolute directory."},
        {"targetBase", "applyDirectoryStructure", "failure: apply directory structure, not absolute directory."}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        // The history is cleared for each case so that each one expects exactly one logged error.
        logger.clearHistory();
        child<QLineEdit>(c.field)->setText(relative);
        button(c.button)->click();
        EXPECT_EQ(loggedErrors(), QStringList{"not absolute directory."});
        EXPECT_EQ(snackBar(), QString::fromLatin1(c.failure));
        // Lets this case's snack bar expire so the next case reads its own message.
        clock.advance(std::chrono::seconds(5));
    }
    EXPECT_EQ(variables.values().at("HOME"), "/start");
    EXPECT_EQ(config.documentsBaseDir(), before);

    const QString target = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(target));
    // The padding is trimmed before the check, so the trimmed path becomes HOME.
    child<QLineEdit>("home")->setText(QStringLiteral("  ") + target + QStringLiteral(" "));
    button("setAppHomeVariable")->click();
    EXPECT_EQ(variables.values().at("HOME"), target.toStdString());
    EXPECT_EQ(snackBar(), QStringLiteral("success: set app home variable."));
    clock.advance(std::chrono::seconds(5));
    child<QLineEdit>("targetBase")->setText(QStringLiteral(" ") + target + QStringLiteral("  "));
    button("applyDirectoryStructure")->click();
    EXPECT_EQ(config.documentsBaseDir(), target);
    EXPECT_EQ(record.mirror.target, qz::path::join(target.toStdString(), "mirror"));
}

}  // namespace
}  // namespace qv
