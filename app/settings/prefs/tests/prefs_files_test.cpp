/*
 * Tests the Prefs page's file actions on a PrefsPageTest fixture whose fake dialogs, clock, logger
 * and snack bar replace the application's, and tests the two pure helpers for save names and the
 * YAML preview. PrefsFilesTest swaps the uncaught-error sink in SetUp and restores it in TearDown,
 * collecting each described exception in uncaught. Each test starts an action and waits with
 * settled until a snack bar, a log line or an uncaught error shows that the worker has answered.
 * It then checks the file on disk, the page's record and the texts shown.
 */
#include "settings/prefs/prefs_file_actions.h"
#include "settings/prefs/tests/prefs_test_world.h"

#include "core/base/uncaught.h"
#include "engine/platform/profile.h"
#include "online/notices/notice_dialog.h"
#include "testing/qt/screenshots.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/input_chip.h"
#include "settings/tab_toolkit/text_list_input.h"
#include "settings/tab_toolkit/unit_dropdown.h"
#include "engine/vars/size_unit.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace qv {
namespace {

using testing::PrefsPageTest;

// A file that cannot be opened gives an empty array rather than failing the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test carries on after
// a failed open.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class PrefsFilesTest : public PrefsPageTest {
protected:
    void SetUp() override
    {
        PrefsPageTest::SetUp();
        // The previous sink is kept so that TearDown can put it back; tests read uncaught to see
        // the failures that reached the uncaught handling.
        previousSink =
            setUncaughtSink([this](const QString&, std::exception_ptr error) { uncaught << describeException(error); });
    }
    void TearDown() override
    {
        setUncaughtSink(previousSink);
        PrefsPageTest::TearDown();
    }

    // Waits for the worker's write or read and its answer.
    bool settled(const std::function<bool()>& done) { return testing::waitUntil(done); }

    UncaughtSink previousSink;
    QStringList uncaught;
};

TEST(SuggestedSaveNameTest, LocalDateAndTimeToTheSecond)
{
    // Milliseconds are dropped, not rounded: 15:30:12.345 gives T153012.
    EXPECT_EQ(suggestedSaveName(QDateTime(QDate(2025, 11, 4), QTime(15, 30, 12, 345))),
              QStringLiteral("qz_20251104T153012.yaml"));
    // Single-digit month, day and hour are zero-padded, and the missing seconds become 00.
    EXPECT_EQ(suggestedSaveName(QDateTime(QDate(2026, 1, 5), QTime(9, 0))), QStringLiteral("qz_20260105T090000.yaml"));
}

TEST(YamlPreviewMarkdownTest, TheYamlInAFencedBlock)
{
    const QString text = yamlPreviewMarkdown(QStringLiteral("name: a\nos: linux"));
    // The YAML is given without a trailing newline and gets one before the closing fence, and
    // another newline follows the fence.
    EXPECT_EQ(text, QStringLiteral("```yaml\nname: a\nos: linux\n```\n"));
}

TEST_F(PrefsFilesTest, SaveToDefaultOverwritesAndFillsTheOs)
{
    // With the Windows profile in force the saved record gets os windows; the path is compared
    // with native separators, as the snack bar shows it.
    const qz::ScopedProfile windows(qz::PlatformProfile::forWindows());
    const QString path = QDir::toNativeSeparators(QDir(config.documentsBaseDir()).filePath("Quarvello.yaml"));
    // An existing file with other content checks that the save overwrites it rather than appending
    // to it or refusing.
    writeFile(path, "old: text\n");
    qz::ConfigRecord record;
    record.name = "saved";
    PrefsPage* page = open(record);
    page->findChild<QToolButton*>(QStringLiteral("saveDefaultConfig"))->click();
    ASSERT_TRUE(settled([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("saveTo:") + path);
    const qz::ConfigRecord written = qz::ConfigRecord::fromYaml(readAll(path).toStdString());
    EXPECT_EQ(written.name, "saved");
    EXPECT_EQ(written.os, "windows");
    // The os is filled in the page's record as well as in the file, and so it reaches the result
    // on leaving.
    EXPECT_EQ(page->config().os, "windows");

    page->returnEditedConfig();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->os, "windows");
    EXPECT_TRUE(uncaught.isEmpty());
}

TEST_F(PrefsFilesTest, DefineValuesWithEqualsSignsAndBlanksSurviveAddDeleteAndSave)
{
    qz::ConfigRecord record;
    // Values holding '=', '==' and surrounding blanks check that a define splits only at its first
    // '=' and that blanks are kept, as "tag=v=1" giving v=1 shows below.
    record.define = {{"q", "a?b=c"}, {"b64", "abc=="}, {"pad", "  x "}};
    PrefsPage* page = open(record);
    page->tabs()->setCurrentIndex(3);  // variable
    auto* defines = page->findChild<TextListInput*>(QStringLiteral("defines"));
    ASSERT_NE(defines, nullptr);
    defines->edit()->setText(QStringLiteral("tag=v=1"));
    QTest::keyClick(defines->edit(), Qt::Key_Return);
    const qz::DefineMap added{{"q", "a?b=c"}, {"b64", "abc=="}, {"pad", "  x "}, {"tag", "v=1"}};
    EXPECT_EQ(page->config().define, added);
    // Deleting chip 1 removes b64 from the record, as the expectation below shows.
    defines->chips().at(1)->deleteButton()->click();
    const qz::DefineMap kept{{"q", "a?b=c"}, {"pad", "  x "}, {"tag", "v=1"}};
    EXPECT_EQ(page->config().define, kept);

    const QString path = QDir(config.documentsBaseDir()).filePath("Quarvello.yaml");
    page->saveDefaultConfig();
    ASSERT_TRUE(settled([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(qz::ConfigRecord::fromYaml(readAll(path).toStdString()).define, kept);
}

// A record with every key set away from its default, sources aside (written, never read back).
qz::ConfigRecord everyKeyRecord()
{
    qz::ConfigRecord record;
    // Each field is set away from its default, so a key lost or renamed on write or read shows up
    // as an inequality.
    record.search = {"fo+", "bar", false, true, true, true, true};
    record.mirror = {"/data/mirror", false, 2};
    record.unarchive = {"/data/unarchive", false, 3, false};
    record.archive = {"/data/archive", false, 2, "zip", "pw"};
    record.job = {"pause", "expression", "*/5 * * * *", true, "/data/joblogs"};
    record.define = {{"tag", "v=1"}, {"pad", "  x "}};
    record.commands = {"list -s /data --pattern *.txt", "fdups -s /data"};
    record.scripts = {"echo done"};
    record.fields = {"ok", "size", "time"};
    record.excludes = {".git/**", "*.tmp"};
    record.pattern = "**/*.txt";
    record.sizeGe = "1.25G";
    record.sizeLe = "512K";
    record.timeGe = "20240102T153000";
    record.timeLe = "20240305";
    record.errexit = false;
    record.os = qz::currentProfile().osName;
    record.ver = "0.2.0";
    record.version = "1.0.0";
    record.name = "every key";
    record.description = "all of them";
    record.authors = "me@example.com";
    return record;
}

TEST_F(PrefsFilesTest, EveryKeyLoadedVisitedAndSavedReadsBackEqual)
{
    qz::ConfigRecord full = everyKeyRecord();
    const std::string text = full.toYaml();
    // Every key must appear in the written text, so a key dropped because it is empty or at its
    // default fails here instead of slipping through the equality below.
    for (const char* key :
         {"search:", "mirror:",   "unarchive:", "archive:", "job:",         "define:",  "commands:", "scripts:",
          "fields:", "excludes:", "pattern:",   "size_ge:", "size_le:",     "time_ge:", "time_le:",  "errexit:",
          "os:",     "ver:",      "version:",   "name:",    "description:", "authors:"})
        ASSERT_NE(text.find(key), std::string::npos) << key;
    const qz::ConfigRecord loaded = qz::ConfigRecord::fromYaml(text);
    // The format version is written, not read back.
    full.version.clear();
    ASSERT_EQ(loaded, full);
    const QString source = QDir(dir.path()).filePath(QStringLiteral("every.yaml"));
    writeFile(source, QByteArray::fromStdString(text));
    dialogs.answerFiles = {source};
    // Opening the page on an empty record shows that the load replaces every field, not just some.
    PrefsPage* page = open(qz::ConfigRecord{});
    page->onPrefsMenu(MenuTool::load);
    ASSERT_TRUE(settled([&] { return !snackText().isEmpty(); }));
    ASSERT_EQ(page->config(), loaded);

    // Each tab made over the loaded record; in the filter tab the lower size's unit is changed and
    // changed back, which stores the bound as the field shows it.
    for (int i = 0; i < page->tabs()->count(); ++i) {
        page->tabs()->setCurrentIndex(i);
        // drainEvents lets the currentChanged handler make the selected tab before it is searched.
        testing::drainEvents();
        if (page->tabs()->tabText(i) == QStringLiteral("filter")) {
            auto* units = page->findChild<UnitDropdown*>(QStringLiteral("sizeGeUnit"));
            ASSERT_NE(units, nullptr);
            // The bound must come back as 1.25G after the round trip, so switching the unit must
            // not round it through the other unit's form.
            for (int unit : {2, 3}) {  // MB, then GB again
                units->comboBox()->setCurrentIndex(unit);
                Q_EMIT units->comboBox()->activated(unit);
            }
            EXPECT_EQ(page->config().sizeGe, "1.25G");
        }
    }
    // Visiting every tab made each one over the loaded record, and none of them may have written a
    // different value back.
    EXPECT_EQ(page->config(), loaded);

    // The clock moves on so that the load's snack bar goes before the save's is awaited.
    clock.advance(std::chrono::seconds(5));
    const QString path = QDir::toNativeSeparators(QDir(config.documentsBaseDir()).filePath("Quarvello.yaml"));
    page->saveDefaultConfig();
    ASSERT_TRUE(settled([&] { return snackText() == QStringLiteral("saveTo:") + path; }));
    // What the engine reads back is what was loaded, and each bound is one the engine reads.
    const qz::ConfigRecord saved = qz::ConfigRecord::fromYaml(readAll(path).toStdString());
    EXPECT_EQ(saved, loaded);
    // Each saved bound must also parse with the engine's parseSizeWithUnit, not only compare
    // equal.
    for (const std::string& size : {saved.sizeGe, saved.sizeLe})
        EXPECT_TRUE(qz::parseSizeWithUnit(size).has_value()) << size;
    EXPECT_TRUE(uncaught.isEmpty());
}

TEST_F(PrefsFilesTest, ASaveToDefaultEndingAfterThePageWentWritesButShowsNothing)
{
    const QString path = QDir(config.documentsBaseDir()).filePath("Quarvello.yaml");
    PrefsPage* page = open(qz::ConfigRecord{});
    // Leaving right after the save: the write still lands, but the snack bar that needs the page
    // shown is skipped, and exactly one result is sent.
    page->saveDefaultConfig();
    page->returnEditedConfig();
    testing::drainEvents();
    ASSERT_TRUE(settled([&] { return QFile::exists(path); }));
    // Draining again after the file appears gives a late answer its chance to show a snack bar.
    testing::drainEvents();
    EXPECT_TRUE(snackText().isEmpty());
    EXPECT_EQ(results, 1);
}

TEST_F(PrefsFilesTest, SaveAsSuggestsTheClocksNameAndWritesTheChosenFile)
{
    clock.setNow(QDateTime(QDate(2025, 11, 4), QTime(15, 30, 12)));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("chosen.yaml"));
    dialogs.answerSaveLocation = path;
    PrefsPage* page = open(qz::ConfigRecord{});
    page->onPrefsMenu(MenuTool::saveas);
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].kind, QStringLiteral("save"));
    // The suggested name comes from the fake clock's time, to the second.
    EXPECT_EQ(dialogs.requests[0].options.suggestedName, QStringLiteral("qz_20251104T153012.yaml"));
    ASSERT_TRUE(settled([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("saveTo:") + path);
    EXPECT_EQ(qz::ConfigRecord::fromYaml(readAll(path).toStdString()).os, qz::currentProfile().osName);
    EXPECT_EQ(page->config().os, qz::currentProfile().osName);
}

TEST_F(PrefsFilesTest, SaveAsCancelledOrOffTheDesktopWritesNothing)
{
    PrefsPage* page = open(qz::ConfigRecord{});
    // The fake dialogs answer with no location, so the request is made but nothing is written.
    page->onPrefsMenu(MenuTool::saveas);  // no location chosen
    testing::drainEvents();
    EXPECT_EQ(dialogs.requests.size(), 1);

    // Off the desktop the dialog is never asked for; the refusal is logged, and no snack bar
    // shows.
    config.isDesktop = false;
    page->onPrefsMenu(MenuTool::saveas);
    EXPECT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(loggedErrors(), QStringList{QStringLiteral("|choose a save location, only support desktop app.")});
    EXPECT_TRUE(snackText().isEmpty());
}

TEST_F(PrefsFilesTest, AFailedWriteLeavesTheOldFileAndReachesTheUncaughtErrors)
{
    // The parent folder does not exist, so the write fails and the failure goes both to uncaught
    // and to a failure snack bar.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("missing/chosen.yaml"));
    dialogs.answerSaveLocation = path;
    PrefsPage* page = open(qz::ConfigRecord{});
    page->onPrefsMenu(MenuTool::saveas);
    ASSERT_TRUE(settled([&] { return !uncaught.isEmpty(); }));
    EXPECT_TRUE(uncaught[0].startsWith(QStringLiteral("saveTo:") + path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("failure: saveTo:") + path + QStringLiteral(", ")))
        << snackText().toStdString();
}

TEST_F(PrefsFilesTest, ASaveThatFailsAfterThePageWentSaysSoOnThePageShownNow)
{
    // A documents folder that does not exist makes the default save fail after the page has
    // already gone.
    config.documentsBaseDir = QDir(dir.path()).filePath(QStringLiteral("missing"));
    const QString path = QDir::toNativeSeparators(QDir(config.documentsBaseDir()).filePath("Quarvello.yaml"));
    PrefsPage* page = open(qz::ConfigRecord{});
    page->saveDefaultConfig();
    page->returnEditedConfig();
    ASSERT_TRUE(settled([&] { return !uncaught.isEmpty(); }));
    EXPECT_TRUE(uncaught[0].startsWith(QStringLiteral("saveTo:") + path)) << uncaught[0].toStdString();
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("failure: saveTo:") + path + QStringLiteral(", ")))
        << snackText().toStdString();
    // The failure snack bar shows over whatever page is current, not over the page that asked.
    EXPECT_NE(router().currentPage(), page);
    testing::saveScreens(*root, QStringLiteral("prefs-save-failed"));
}

TEST_F(PrefsFilesTest, ViewShowsTheYamlInAFencedBlockAndFillsTheOs)
{
    const qz::ScopedProfile windows(qz::PlatformProfile::forWindows());
    qz::ConfigRecord record;
    record.name = "viewed";
    record.commands = {"list -s a"};
    PrefsPage* page = open(record);
    page->onPrefsMenu(MenuTool::view);
    testing::drainEvents();
    auto* dialog = root->findChild<NoticeDialog*>();
    ASSERT_NE(dialog, nullptr);
    const NoticeDialogFields& fields = dialog->fields();
    EXPECT_TRUE(fields.text.startsWith(QStringLiteral("```yaml\n")));
    EXPECT_TRUE(fields.text.endsWith(QStringLiteral("\n```\n")));
    EXPECT_TRUE(fields.text.contains(QStringLiteral("name: viewed")));
    EXPECT_FALSE(fields.title.has_value());
    EXPECT_FALSE(fields.showDoNotDisturb);
    EXPECT_FALSE(fields.onSave);
    // The dialog's id is the clock's time in milliseconds multiplied by 1000.
    EXPECT_EQ(fields.id, QString::number(clock.now().toMSecsSinceEpoch() * 1000));
    // Viewing fills the record's os from the active profile, as saving does.
    EXPECT_EQ(page->config().os, "windows");
    testing::saveScreens(*root, QStringLiteral("prefs-view"));

    page->returnEditedConfig();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->os, "windows");
}

TEST_F(PrefsFilesTest, LoadAcceptsOnlyRecordsForThisSystem)
{
    const qz::ScopedProfile windows(qz::PlatformProfile::forWindows());
    struct Case {
        const char* os;  // nullptr: no os key
        bool accepted;
    };
    // With the Windows profile, an os that names Windows with either case of first letter or with
    // words after it is accepted; another system or no os is refused.
    const Case kCases[] = {{"Windows 10 Pro", true}, {"windows", true}, {"linux", false},
                           {"Windows", true},        {"macos", false},  {nullptr, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.os ? c.os : "no os");
        logger.clearHistory();
        const QString path = QDir(dir.path()).filePath(QStringLiteral("load.yaml"));
        QByteArray text = "name: loaded\ncommands:\n  - list -s a\n";
        if (c.os)
            text += QByteArray("os: ") + c.os + "\n";
        writeFile(path, text);
        dialogs.answerFiles = {path};
        PrefsPage* page = open(qz::ConfigRecord{});
        page->onPrefsMenu(MenuTool::load);
        // Either a snack bar or a logged error ends the wait, whichever the worker's answer brings
        // first.
        ASSERT_TRUE(settled([&] { return !snackText().isEmpty() || !loggedErrors().isEmpty(); }));
        EXPECT_EQ(page->config().name, c.accepted ? "loaded" : "");
        EXPECT_EQ(snackText(), c.accepted
                                   ? QStringLiteral("loadFrom:") + path
                                   : QStringLiteral("failure: loadFrom:") + path + QStringLiteral(", err: invalid os"));
        // A refused record is logged as well as shown in the failure snack bar.
        EXPECT_EQ(loggedErrors(), c.accepted ? QStringList() : QStringList{QStringLiteral("|err: invalid os")});
        page->returnEditedConfig();
        clock.advance(std::chrono::seconds(5));  // the snack bar goes
    }
    const FakeFileDialogs::Request& request = dialogs.requests.last();
    EXPECT_EQ(request.kind, QStringLiteral("files"));
    EXPECT_EQ(request.options.startDirectory, config.documentsBaseDir());
    // The file dialog starts in the documents folder and offers two filter groups, all files first
    // and then yaml.
    ASSERT_EQ(request.options.groups.size(), 2);
    EXPECT_EQ(nameFilterFor(request.options.groups[0]), QStringLiteral("all files (*)"));
    EXPECT_EQ(nameFilterFor(request.options.groups[1]), QStringLiteral("yaml (*.yml *.yaml)"));
}

TEST_F(PrefsFilesTest, LoadedTargetDirectoryMovesTheDocumentsFolder)
{
    const QString before = config.documentsBaseDir();
    const QString target = QDir(dir.path()).filePath(QStringLiteral("moved"));
    struct Case {
        const char* name;
        QString define;
        QString expectedBase;
    };
    // An empty qz_target_dir leaves the documents folder where it was, while a path moves it
    // there, given back with native separators.
    const Case kCases[] = {
        {"empty target", QStringLiteral("qz_target_dir: ''"), before},
        {"target", QStringLiteral("qz_target_dir: ") + target, QDir::toNativeSeparators(target)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(dir.path()).filePath(QStringLiteral("target.yaml"));
        writeFile(path, ("name: moved\nos: linux\ndefine:\n  " + c.define + "\n").toUtf8());
        dialogs.answerFiles = {path};
        PrefsPage* page = open(qz::ConfigRecord{});
        page->onPrefsMenu(MenuTool::load);
        ASSERT_TRUE(settled([&] { return !snackText().isEmpty(); }));
        EXPECT_EQ(config.documentsBaseDir(), c.expectedBase);
        EXPECT_EQ(page->config().name, "moved");
        page->returnEditedConfig();
        clock.advance(std::chrono::seconds(5));
    }
    // The move creates each of config.configDirNames in the new place, and jobfileDir follows the
    // new base.
    for (const QString& name : config.configDirNames)
        EXPECT_TRUE(QDir(target).exists(name)) << name.toStdString();
    EXPECT_EQ(config.jobfileDir(), QDir::toNativeSeparators(QDir(target).filePath(QStringLiteral("jobfile"))));
}

TEST_F(PrefsFilesTest, ATargetThatCannotBeMadeStopsTheLoadAndMovesNothing)
{
    const QString before = config.documentsBaseDir();
    const QString blocker = QDir(dir.path()).filePath(QStringLiteral("blocker"));
    // A plain file where the target's parent folder should be makes creating the target fail.
    writeFile(blocker, "a file where a folder should go");
    const QString target = blocker + QStringLiteral("/docs");
    const QString path = QDir(dir.path()).filePath(QStringLiteral("target.yaml"));
    writeFile(path, ("name: moved\nos: linux\ndefine:\n  qz_target_dir: " + target + "\n").toUtf8());
    dialogs.answerFiles = {path};
    PrefsPage* page = open(qz::ConfigRecord{});
    page->onPrefsMenu(MenuTool::load);
    ASSERT_TRUE(settled([&] { return !loggedErrors().isEmpty(); }));
    // The log line names both the loaded file and the target that could not be made, before the
    // '|'.
    EXPECT_TRUE(loggedErrors()[0].startsWith(QStringLiteral("_loadFromYaml:") + path +
                                             QStringLiteral(", initAppDocumentDir: ") + target + "|"));
    // The failed move stops the load: neither the folder nor the record changes, and a failure
    // snack bar shows.
    EXPECT_EQ(config.documentsBaseDir(), before);
    EXPECT_EQ(page->config().name, "");
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("failure: loadFrom:") + path + QStringLiteral(", ")))
        << snackText().toStdString();
}

TEST_F(PrefsFilesTest, ALoadedTargetDirectoryExpandsTildeWithTheApplicationsHome)
{
    const QString home = QDir(dir.path()).filePath(QStringLiteral("apphome"));
    ASSERT_TRUE(QDir().mkpath(home));
    // HOME is set in the application's variables, and the '~' in the target expands from that
    // value.
    root->variables().set("HOME", home.toStdString());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("tilde.yaml"));
    writeFile(path, "name: moved\nos: linux\ndefine:\n  qz_target_dir: ~/moved\n");
    dialogs.answerFiles = {path};
    PrefsPage* page = open(qz::ConfigRecord{});
    page->onPrefsMenu(MenuTool::load);
    ASSERT_TRUE(settled([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("loadFrom:") + path);
    EXPECT_EQ(config.documentsBaseDir(), QDir::toNativeSeparators(QDir(home).filePath(QStringLiteral("moved"))));
    // The moved folder gets its jobfile subfolder as well.
    EXPECT_TRUE(QDir(home).exists(QStringLiteral("moved/jobfile")));
    EXPECT_EQ(page->config().name, "moved");
}

TEST_F(PrefsFilesTest, AFileThatIsNoRecordChangesNothing)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("list.yaml"));
    // A YAML list parses but is not a record, so the load fails and the page's record is left
    // unchanged.
    writeFile(path, "- just\n- a list\n");
    dialogs.answerFiles = {path};
    qz::ConfigRecord record;
    record.name = "kept";
    PrefsPage* page = open(record);
    page->onPrefsMenu(MenuTool::load);
    ASSERT_TRUE(settled([&] { return !uncaught.isEmpty(); }));
    EXPECT_EQ(page->config(), record);
    // The parser's error names the path; the text names it once.
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("failure: loadFrom: ") + path + QStringLiteral(": ")))
        << snackText().toStdString();
    EXPECT_EQ(snackText().count(path), 1) << snackText().toStdString();
    EXPECT_EQ(uncaught[0].count(path), 1) << uncaught[0].toStdString();

    // So does the reader's, for what cannot be read.
    clock.advance(std::chrono::seconds(5));
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("folder.yaml"));
    // A folder with a YAML file's name makes the reader fail with its own message, which names the
    // path.
    ASSERT_TRUE(QDir().mkpath(folder));
    dialogs.answerFiles = {folder};
    page->onPrefsMenu(MenuTool::load);
    ASSERT_TRUE(settled([&] { return uncaught.size() == 2; }));
    EXPECT_EQ(snackText(),
              QStringLiteral("failure: loadFrom: config file ") + folder + QStringLiteral(" is a directory"));
    EXPECT_EQ(page->config(), record);

    dialogs.answerFiles.clear();  // cancelled
    // A cancelled choice neither changes the record nor adds an uncaught error.
    page->onPrefsMenu(MenuTool::load);
    testing::drainEvents();
    EXPECT_EQ(page->config(), record);
    EXPECT_EQ(uncaught.size(), 2);
}

TEST_F(PrefsFilesTest, ALoadedRecordShowsInTheTabOnScreen)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("load.yaml"));
    writeFile(path, "name: fresh\nos: linux\ncommands:\n  - list -s a\n  - list -s b\n");
    dialogs.answerFiles = {path};
    qz::ConfigRecord record;
    record.commands = {"old"};
    PrefsPage* page = open(record);
    // count() minus 3 is the batch tab, which holds the commands field; it is shown before the
    // load so that the tab on screen is the one remade.
    page->tabs()->setCurrentIndex(page->tabs()->count() - 3);  // batch
    page->onPrefsMenu(MenuTool::load);
    ASSERT_TRUE(settled([&] { return !snackText().isEmpty(); }));
    auto* commands = page->findChild<OutlinedField*>(QStringLiteral("commandsField"));
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(commands->text(), QStringLiteral("list -s a\nlist -s b"));
    // count() minus 2 holds the name field, and switching there makes that tab over the loaded
    // record too.
    page->tabs()->setCurrentIndex(page->tabs()->count() - 2);
    EXPECT_EQ(page->findChild<OutlinedField*>(QStringLiteral("nameField"))->text(), QStringLiteral("fresh"));
}

}  // namespace
}  // namespace qv
