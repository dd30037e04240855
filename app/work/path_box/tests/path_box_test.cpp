/*
 * Exercises the path box and the source path field against fake file dialogs and the clipboard,
 * logger, config and host of the ShortcutWorld base. PathBoxTest builds one PathBox that edits the
 * fixture's `paths` list in place and reports each change into `changes` as its kind followed by
 * the new count. The tests then drive it the way a user would: through drag events, clipboard
 * pastes and the named tool buttons, checking the list and the requests the fake dialogs recorded.
 * SourcePathFieldTest adds a SourcePathField on the same host, with its change and submit
 * callbacks collected into lists.
 */
#include "work/path_box/path_box.h"
#include "work/path_box/source_path_field.h"
#include "work/path_box/file_type_groups.h"

#include "core/logger/app_logger.h"
#include "core/paths/extract_paths.h"
#include "platform/file_dialogs/testing/fake_file_dialogs.h"
#include "testing/qt/screenshots.h"
#include "work/quick_actions/testing/shortcut_world.h"

#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv {
namespace {

class PathBoxTest : public ::testing::Test, protected testing::ShortcutWorld {
protected:
    void SetUp() override
    {
        // Choosers now answer from `answerFiles` and `answerDirectory` and record each request.
        // This is set before the host and the box are built.
        platform.fileDialogs = &dialogs;
        root = makeHost({});
        // The extractor pulls paths out of pasted free text. The five archive types yield the
        // eleven file type groups checked below. The change callback records a kind and a count,
        // for example "clear0".
        box = std::make_unique<PathBox>(
            root->context().services, paths, [](const QString& text) { return extractPathsFromText(text); },
            QStringList{"tgz", "tar", "zip", "tbz", "txz"},
            [this](const QString& kind, const QStringList& now) { changes << kind + QString::number(now.size()); });
    }

    void drop(const QStringList& files)
    {
        // Neither event takes ownership of the mime data, so it is heap-allocated once, shared by
        // both events and deleted only after the drop.
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        data->setUrls(urls);
        // The enter event must come first: only then does the box report `dragging()`, and the
        // drop clears it again.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &enter);
        EXPECT_TRUE(box->dragging());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &dropped);
        EXPECT_FALSE(box->dragging());
        delete data;
    }

    // Both helpers find children by object name, so they depend on those names staying as the box
    // sets them.
    QString shown() const { return box->findChild<QPlainTextEdit*>(QStringLiteral("pathBoxPaths"))->toPlainText(); }
    void click(const char* name) { box->findChild<QToolButton*>(QString::fromLatin1(name))->click(); }

    FakeFileDialogs dialogs;
    std::unique_ptr<PageHost> root;
    QStringList paths;
    QStringList changes;
    std::unique_ptr<PathBox> box;
};

// Each drop appends and keeps repeats, giving [a, a, b]. The file chooser then merges its answer
// [c, a] and removes repeats over the whole list, giving [a, b, c].
TEST_F(PathBoxTest, DropsKeepRepeatsTheChooserRemovesThem)
{
    drop({"/data/a.txt"});
    drop({"/data/a.txt", "/data/b.txt"});
    EXPECT_EQ(paths, (QStringList{"/data/a.txt", "/data/a.txt", "/data/b.txt"}));
    EXPECT_EQ(shown(), QStringLiteral(R"(["/data/a.txt","/data/a.txt","/data/b.txt"])"));

    dialogs.answerFiles = {"/data/c.txt", "/data/a.txt"};
    click("chooseFiles");
    EXPECT_EQ(paths, (QStringList{"/data/a.txt", "/data/b.txt", "/data/c.txt"}));
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_TRUE(dialogs.requests[0].several);
    EXPECT_EQ(dialogs.requests[0].options.confirmLabel, QStringLiteral("Choose"));
    QStringList labels;
    for (const FileTypeGroup& group : dialogs.requests[0].options.groups)
        labels << group.label;
    // Eleven groups, the same count as the last case of FileTypeGroupsTest.
    EXPECT_EQ(labels.size(), 11);
    EXPECT_EQ(labels.last(), QStringLiteral("xz compressed tar archive"));
}

TEST_F(PathBoxTest, PastedTextFilesAndJsonLists)
{
    struct Case {
        const char* name;
        QStringList before;
        QStringList files;
        QString text;
        QStringList after;
    };
    // In the JSON cases, de-duplication runs over the whole list, not only over the pasted items.
    // For example, [a, a] plus [c, relative/d, a] keeps the absolute paths c and a and ends as [a,
    // c]. A broken list adds nothing but still removes repeats.
    const Case cases[] = {
        {"free text: two paths, an address skipped, repeats kept",
         {"/data/a"},
         {},
         "see /data/a and /data/b, not https://example.org/x",
         {"/data/a", "/data/a", "/data/b"}},
        {"a JSON list: only absolute paths, repeats removed from the whole list",
         {"/data/a", "/data/a"},
         {},
         R"(["/data/c", "relative/d", "/data/a"])",
         {"/data/a", "/data/c"}},
        {"a broken JSON list: nothing added, repeats removed",
         {"/data/a", "/data/a"},
         {},
         R"(["/data/c",])",
         {"/data/a"}},
        {"copied files come first, then the text", {}, {"/data/f1", "/data/f1"}, "", {"/data/f1", "/data/f1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the list and both clipboard fields are reset before each
        // paste.
        paths = c.before;
        clipboard.heldFiles = c.files;
        clipboard.heldText = c.text;
        click("pasteFromClipboard");
        EXPECT_EQ(paths, c.after);
    }
}

TEST_F(PathBoxTest, ABrokenListIsLoggedAndAListWithANonTextItemAddsNothing)
{
    // Text that opens like a list but is not valid JSON is logged under the paster's name rather
    // than thrown.
    clipboard.heldText = R"([1, "/data/a"] x])";
    box->pasteFromClipboard();
    const std::vector<LogEntry> entries = logger.history();
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries.back().message.startsWith(QStringLiteral("pathBox._getPaster, ")));

    clipboard.heldText = R"(["/data/a", 7])";
    // A valid list holding a non-text item throws instead, and nothing is added to the list.
    EXPECT_THROW(box->pasteFromClipboard(), std::invalid_argument);
    EXPECT_TRUE(paths.isEmpty());
}

TEST_F(PathBoxTest, DeleteEmptiesTheListInPlaceAndSaysClear)
{
    paths = {"/data/a"};
    // `paths` was assigned directly, so refresh shows it before the delete button is pressed.
    box->refresh();
    click("deleteBoxContents");
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_EQ(changes, QStringList{"clear0"});
    // Once the list is empty, the hint label shows again.
    EXPECT_TRUE(box->findChild<QLabel*>(QStringLiteral("pathBoxHint"))->isVisibleTo(box.get()));
}

TEST_F(PathBoxTest, ADirectoryIsAppendedOnceAndAClosedChooserChangesNothing)
{
    paths = {"/data/a"};
    dialogs.answerDirectory = "/data/a";
    // "/data/a" is already listed, so the chosen directory is not appended a second time. The
    // empty answer and the empty file answer after it both stand for a closed chooser.
    click("chooseDirectory");
    dialogs.answerDirectory = "";
    click("chooseDirectory");
    dialogs.answerFiles = {};
    click("chooseFiles");
    EXPECT_EQ(paths, QStringList{"/data/a"});
}

TEST(FileTypeGroupsTest, ArchiveGroupsFollowTheArchiveTypes)
{
    struct Case {
        std::optional<QStringList> types;
        int count;
    };
    // No archive types and an empty list both give the eight base groups. More archive types give
    // more groups, up to eleven.
    const Case cases[] = {{std::nullopt, 8},
                          {QStringList{}, 8},
                          {QStringList{"zip"}, 9},
                          {QStringList{"tar.bz2", "tar.xz"}, 10},
                          {QStringList{"tgz", "zip", "tbz", "txz"}, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(pathBoxFileTypeGroups(c.types).size(), c.count);
}

class SourcePathFieldTest : public PathBoxTest {
protected:
    void SetUp() override
    {
        PathBoxTest::SetUp();
        // The field starts as "/start". onChanged and onSubmit append to `changed` and
        // `submitted`.
        field = std::make_unique<SourcePathField>(
            root->context().services, root->variables(), QStringLiteral("/start"),
            [this](const QString& text) { changed << text; }, [this](const QString& text) { submitted << text; });
    }

    QLineEdit* line() const { return field->findChild<QLineEdit*>(QStringLiteral("sourcePathText")); }

    std::unique_ptr<SourcePathField> field;
    QStringList changed;
    QStringList submitted;
};

TEST_F(SourcePathFieldTest, ChoosersFillTheFieldOnlyAppDirectoriesAlsoReportTheChange)
{
    dialogs.answerDirectory = "/picked";
    field->choose(QStringLiteral("choose_a_directory"));
    EXPECT_EQ(field->text(), QStringLiteral("/picked"));
    dialogs.answerFiles = {"/picked/file.pdf"};
    field->choose(QStringLiteral("choose_a_file"));
    EXPECT_EQ(field->text(), QStringLiteral("/picked/file.pdf"));
    EXPECT_TRUE(changed.isEmpty());
    // requests[0] was the directory chooser, so requests[1] is the file chooser: a single
    // selection offered all eleven groups.
    EXPECT_EQ(dialogs.requests[1].options.groups.size(), 11);
    EXPECT_FALSE(dialogs.requests[1].several);

    // Only this entry also calls onChanged. The chooser entries above left `changed` empty.
    field->choose(QStringLiteral("use_app_temporary"));
    EXPECT_EQ(field->text(), config.tempDir());
    EXPECT_EQ(changed, QStringList{config.tempDir()});
}

TEST_F(SourcePathFieldTest, HomeFoldersStartTheChooserInTheHomeDirectory)
{
    // HOME is set after the field was built, and the chooser start directory still follows it.
    root->variables().set("HOME", "/home/tester");
    dialogs.answerDirectory = "";
    field->choose(QStringLiteral("use_home_downloads"));
    field->choose(QStringLiteral("use_home_documents"));
    EXPECT_EQ(dialogs.requests[0].options.startDirectory, QStringLiteral("/home/tester/Downloads"));
    EXPECT_EQ(dialogs.requests[1].options.startDirectory, QStringLiteral("/home/tester/Documents"));
    // Both choosers answered "", so the text stays as it started.
    EXPECT_EQ(field->text(), QStringLiteral("/start"));
}

TEST_F(SourcePathFieldTest, TypingReportsEnterAndTheButtonSubmit)
{
    line()->clear();
    QTest::keyClicks(line(), "/x");
    // onChanged fires at each keystroke, so typing "/x" reports "/" and then "/x".
    EXPECT_EQ(changed, (QStringList{"/", "/x"}));
    QTest::keyClick(line(), Qt::Key_Return);
    field->findChild<QToolButton*>(QStringLiteral("listOrSearch"))->click();
    EXPECT_EQ(submitted, (QStringList{"/x", "/x"}));
    QStringList entries;
    for (QAction* action : field->findChild<QToolButton*>(QStringLiteral("choosePath"))->menu()->actions())
        entries << action->objectName();
    EXPECT_EQ(entries, SourcePathField::menuValues());
}

TEST_F(SourcePathFieldTest, Screens)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    QStringList none;
    // The layout's host widget takes ownership, so the unique pointers are released to avoid a
    // second delete.
    layout->addWidget(field.release());
    // An empty box with no archive types is shown beside the filled one.
    layout->addWidget(new PathBox(root->context().services, none, {}, std::nullopt, {}));
    paths = {"/data/photos/2024", "/data/music/album one", "/data/notes.txt"};
    box->refresh();
    layout->addWidget(box.release());
    layout->addStretch();
    testing::saveScreens(host, QStringLiteral("path-box"), QSize(760, 420));
}

}  // namespace
}  // namespace qv
