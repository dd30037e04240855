/*
 * Tests the console controls against a fake clock: ConsoleView's polls, settle counting and
 * refresh, the slicing of a long run with selection over its whole text, ConsoleLines' line
 * finding across block and slice edges, and the command list, progress row and command line
 * preview, ending with a screenshot of four controls together. The fixture's view counts each
 * settle call in settled, and each second the clock advances fires the poll timer once.
 */
#include "work/console/command_line_preview_view.h"
#include "work/console/command_list_view.h"
#include "work/console/console_lines.h"
#include "work/console/console_text_view.h"
#include "work/console/console_view.h"
#include "work/console/run_progress_row.h"

#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

class ConsoleViewTest : public ::testing::Test {
protected:
    std::unique_ptr<ConsoleView> makeView()
    {
        // The fake clock is the timer factory, so clock.advance drives the view's poll and follow
        // timers with no real waiting.
        return std::make_unique<ConsoleView>(console, clock, [this] { ++settled; });
    }

    testing::FakeClock clock;
    ConsoleHandle console = std::make_shared<qz::ConsoleBufferLogger>();
    int settled = 0;
};

TEST_F(ConsoleViewTest, AQuietBufferSettlesAtTheThirdPollAndAtEveryPollAfter)
{
    console->writeLine("written before the page");
    auto view = makeView();
    EXPECT_EQ(view->shownText(), QStringLiteral("written before the page\n"));
    // The polls at 1 s and 2 s find the same length (count 1, then 2); the one at 3 s makes 3,
    // past kSettleTicks, and is the first settle.
    clock.advance(2s);
    EXPECT_EQ(settled, 0);
    clock.advance(1s);
    EXPECT_EQ(settled, 1);
    // The polls at 4 s and 5 s each report settled again, bringing the count to 3.
    clock.advance(2s);
    EXPECT_EQ(settled, 3);
}

TEST_F(ConsoleViewTest, ABufferThatGrowsEveryTwoSecondsNeverSettlesOneThatGrowsEveryFiveDoes)
{
    struct Case {
        std::chrono::seconds every;
        int settledAfterTwentySeconds;
    };
    // Every 5 s: the polls at 3, 4 and 5 s report settled, then, after each new line, the third and
    // the fourth poll (9-10, 14-15, 19-20 s).
    constexpr Case kCases[] = {{2s, 0}, {5s, 9}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.every.count());
        // Both cases share the fixture's buffer and counter: the buffer is cleared and settled
        // reset so each case starts empty. Every 2 s, the first two polls see the empty buffer
        // (count 2), then each line is seen by the next poll, so the count never passes 2.
        console->clear();
        settled = 0;
        auto view = makeView();
        for (auto elapsed = 0s; elapsed < 20s; elapsed += c.every) {
            clock.advance(c.every);
            console->writeLine("a line");
        }
        EXPECT_EQ(settled, c.settledAfterTwentySeconds);
    }
}

TEST_F(ConsoleViewTest, TheScreenChangesOnlyAtAPollThatSeesAnotherLength)
{
    console->writeLine("first run");
    auto view = makeView();
    console->clear();
    console->writeLine("other run");  // the same length: counts as unchanged
    clock.advance(1s);
    EXPECT_EQ(view->shownText(), QStringLiteral("first run\n"));
    EXPECT_EQ(view->unchangedTicks(), 1);

    console->clear();
    console->writeLine("a longer run");
    // Written between polls: the screen keeps the old text until a poll sees the new length.
    EXPECT_EQ(view->shownText(), QStringLiteral("first run\n"));
    clock.advance(1s);
    // The cleared buffer restarts the text, so the view drops "first run" instead of appending to
    // it.
    EXPECT_EQ(view->shownText(), QStringLiteral("a longer run\n"));
    EXPECT_EQ(view->unchangedTicks(), 0);

    console->writeLine("and its tail");
    clock.advance(1s);
    EXPECT_EQ(view->shownText(), QStringLiteral("a longer run\nand its tail\n"));
}

TEST_F(ConsoleViewTest, ARefreshShowsTheNewTextAtOnceAndLeavesTheSettleCountToThePolls)
{
    auto view = makeView();
    clock.advance(1s);
    console->writeLine("the end of a run");
    view->refresh();
    EXPECT_EQ(view->shownText(), QStringLiteral("the end of a run\n"));
    // This poll compares with the length the 1 s poll saw, not with what the refresh showed, so it
    // counts growth and resets to 0.
    clock.advance(1s);
    EXPECT_EQ(view->unchangedTicks(), 0) << "the poll still sees another length";
    clock.advance(2s);
    EXPECT_EQ(settled, 0);
    // The polls at 3 and 4 s count 1 and 2; the one at 5 s is the third unchanged in a row and
    // settles.
    clock.advance(1s);
    EXPECT_EQ(settled, 1);
}

TEST_F(ConsoleViewTest, TheTimerEndsWithTheView)
{
    auto view = makeView();
    // Only the poll timer runs: the follow timer exists but starts only with startFollowing.
    EXPECT_EQ(clock.activeTimers(), 1);
    view.reset();
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(ConsoleViewTest, ALongRunArrivesInSlicesAndIsShownWhole)
{
    std::string expected;
    // More than a few slices of text, in lines that cross the buffer's block edges.
    for (int i = 0; expected.size() < 5 * ConsoleView::kSliceBytes; ++i) {
        const std::string line = "true list file 1.0K 2026-01-05T09:00:00 /data/tree/" + std::to_string(i) + ".txt";
        console->writeLine(line);
        expected += line + "\n";
    }
    // The constructor takes in the whole buffer but finds the lines of one slice only; the rest
    // waits on queued zero-delay calls.
    auto view = makeView();
    EXPECT_TRUE(view->catchingUp()) << "one turn takes one slice";
    EXPECT_LE(view->shownText().size(), static_cast<qsizetype>(ConsoleView::kSliceBytes));
    EXPECT_TRUE(QString::fromStdString(expected).startsWith(view->shownText()));
    // Draining runs each queued slice in turn until the last reports no more.
    testing::drainEvents();
    EXPECT_FALSE(view->catchingUp());
    EXPECT_EQ(view->shownText().toStdString(), expected);

    // Selecting and copying work on the whole text, not only on the lines in sight.
    ConsoleTextView* text = view->textView();
    text->selectAll();
    EXPECT_EQ(text->selectedText().toStdString() + "\n", expected);
    text->copy();
    // The selection carries no final line feed, so the copied text is one character shorter than
    // the buffer's text.
    EXPECT_EQ(QApplication::clipboard()->text().size(), static_cast<qsizetype>(expected.size() - 1));
}

TEST(ConsoleLinesTest, FindsTheLinesAcrossBlocksAndSlices)
{
    struct Case {
        const char* name;
        std::vector<std::string> writes;
        std::vector<std::string> lines;
    };
    // Two bytes short of a block, so the block ends inside "xyz" and the first line spans two
    // blocks.
    const std::string wide(qz::TextBuffer::kBlockSize - 2, 'w');
    const Case kCases[] = {
        {"empty", {}, {}},
        {"one open line", {"abc"}, {"abc"}},
        {"carriage returns", {"a\r\nb\r\n"}, {"a", "b"}},
        {"a line across a block edge", {wide, "xyz\nnext\n"}, {wide + "xyz", "next"}},
        {"written a piece at a time", {"par", "t\n\nend"}, {"part", "", "end"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        qz::TextBuffer buffer;
        ConsoleLines lines;
        qz::TextBuffer::Position read;
        for (const std::string& piece : c.writes) {
            buffer.append(piece);
            const qz::TextBuffer::Update update = buffer.readSince(read);
            read = update.end;
            lines.take(update);
            // Index 7 bytes at a time until done, so lines also cross slice edges.
            while (lines.index(7)) {
            }
        }
        ASSERT_EQ(lines.lineCount(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines.line(i), c.lines[i]);
        // Joined back, the lines give the buffer's bytes exactly, carriage returns included.
        EXPECT_EQ(lines.text(), buffer.contents());
    }
}

TEST(CommandListViewTest, EmptyListShowsOneEmptyLineAndNoButtonLinesShowTheButtonThatRunsThem)
{
    QStringList ran;
    QWidget host;
    auto* view = new CommandListView(
        QStringLiteral("commandLines"), [&](const QStringList& lines) { ran = lines; }, &host);
    auto* text = view->findChild<QPlainTextEdit*>(QStringLiteral("commandLinesText"));
    auto* button = view->findChild<QToolButton*>(QStringLiteral("commandLinesRun"));
    host.show();
    // With no lines the field is empty and the run button hidden; oneLine keeps that height for
    // comparison.
    EXPECT_EQ(text->toPlainText(), QString());
    EXPECT_FALSE(button->isVisible());
    const int oneLine = text->height();

    const QStringList lines{QStringLiteral("qz list a -v"), QStringLiteral("qz list b -v")};
    view->setLines(lines);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->toolTip(), QStringLiteral("run commands"));
    EXPECT_GT(text->height(), oneLine);
    EXPECT_EQ(text->document()->blockCount(), 2);
    // A click passes the lines set, in order, to the run callback.
    button->click();
    EXPECT_EQ(ran, lines);
}

TEST(RunProgressRowTest, ShowsDoneOfTotalAndTheText)
{
    RunProgressRow row;
    row.setProgress(QStringLiteral("run done."), 2, 3);
    EXPECT_EQ(row.text(), QStringLiteral("2/3 - run done."));
}

TEST(CommandLinePreviewTest, ShowsTheSearchLineWithTheReplacementAfterTheExpression)
{
    qz::ConfigRecord record;
    record.sources = {"/data/notes"};
    record.search.regexp = "v1";
    record.search.replace = "v2";
    record.search.rei = true;
    CommandLinePreview preview;
    // The path list passed here does not show: the line takes its source from the record's
    // sources.
    preview.setInputs(record, {"/ignored"}, "");
    EXPECT_EQ(
        preview.text(),
        QStringLiteral("qz search  --source=\"/data/notes\" --pattern=\"**\" --regexp=\"v1\" --replace=\"v2\" --rei"));
}

TEST(ConsoleControlsScreens, TheFourControlsTogether)
{
    testing::FakeClock clock;
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    console->writeLine("d, action=PathAction.list, config=, source=[/data/photos]");
    for (int i = 0; i < 12; ++i)
        console->writeLine("true list file 2.0K 2026-01-05T09:00:00 /data/photos/img_" + std::to_string(i) + ".jpg");
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    qz::ConfigRecord record;
    record.excludes = {"/**/.git"};
    record.sizeGe = "1M";
    auto* preview = new CommandLinePreview;
    preview->setInputs(record, {"/data/photos"}, "");
    auto* commands = new CommandListView(QStringLiteral("commandLines"), {});
    commands->setLines({QStringLiteral("qz list --pattern=\"**\"  --source=\"/data/photos\" -v"),
                        QStringLiteral("qz list --pattern=\"**\"  --source=\"/data/music\" -v")});
    auto* progress = new RunProgressRow;
    progress->setProgress(QStringLiteral("run done."), 2, 2);
    layout->addWidget(preview);
    layout->addWidget(commands);
    layout->addWidget(progress);
    // The console view takes in the thirteen lines written above when it is built, so they show
    // with no clock advance.
    layout->addWidget(new ConsoleView(console, clock, {}), 1);
    testing::saveScreens(host, QStringLiteral("console-controls"), QSize(800, 500));
}

}  // namespace
}  // namespace qv
