/*
 * Tests AppLogger with a fake clock fixed at 14:05:09 and a console writer that collects lines
 * into a list. The tests check that a switched-off logger leaves no trace and that the history
 * keeps the newest thousand entries. They also check that only error and exception kinds reach the
 * observer, and that entries stream and print in the expected format. Control characters print
 * escaped while the entry keeps them, history and console switch off apart, and AppErrorObserver
 * writes one marked line per entry.
 */
#include "core/logger/app_error_observer.h"
#include "core/logger/app_logger.h"
#include "testing/qt/fake_clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

// Records each call as "kind:message" so routing and order can be compared as one list.
struct RecordingObserver final : LogObserver {
    QStringList calls;
    void onError(const LogEntry& e) override { calls << QStringLiteral("error:") + e.message; }
    void onException(const LogEntry& e) override { calls << QStringLiteral("exception:") + e.message; }
};

struct LoggerFixture : ::testing::Test {
    testing::FakeClock clock{QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9))};
    QStringList printed;
    AppLogger::ConsoleWriter console = [this](const QString& line) { printed << line; };
};

using AppLoggerTest = LoggerFixture;

TEST_F(AppLoggerTest, SwitchedOffLeavesNoTrace)
{
    // The designated initializer sets only enabled; the other settings keep their defaults.
    AppLogger logger({.enabled = false}, clock, console);
    auto observer = std::make_shared<RecordingObserver>();
    logger.configure(observer);
    QSignalSpy stream(&logger, &AppLogger::entryAdded);
    logger.info(QStringLiteral("a"));
    logger.error(QStringLiteral("b"), QStringLiteral("c"));
    logger.log(LogLevel::debug, LogKind::route, QStringLiteral("d"));
    // Every entry point is called, both handle overloads included, because each one checks the
    // switch on its own.
    logger.handle(std::make_exception_ptr(std::runtime_error("boom")), {}, QStringLiteral("Uncaught app exception"));
    logger.handle(QStringLiteral("text"), {}, QStringLiteral("e"));
    EXPECT_TRUE(logger.history().empty());
    EXPECT_EQ(stream.count(), 0);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(observer->calls.isEmpty());
}

TEST_F(AppLoggerTest, KeepsTheLatestThousandEntries)
{
    // The console is off so the 1005 lines are not collected; the limit is the default 1000.
    AppLogger logger({.useConsoleLogs = false}, clock, console);
    for (int i = 0; i < 1005; ++i)
        logger.debug(QString::number(i));
    const std::vector<LogEntry> history = logger.history();
    ASSERT_EQ(history.size(), 1000u);
    // Of 1005 entries the last 1000 are kept, so messages run from "5" to "1004".
    EXPECT_EQ(history.front().message, QStringLiteral("5"));
    EXPECT_EQ(history.back().message, QStringLiteral("1004"));
}

TEST_F(AppLoggerTest, TellsTheObserverOnlyOfErrorAndExceptionEntries)
{
    AppLogger logger({}, clock, console);
    auto observer = std::make_shared<RecordingObserver>();
    logger.configure(observer);
    logger.critical(QStringLiteral("critical"));
    logger.error(QStringLiteral("level error"), QStringLiteral("detail"));
    logger.warning(QStringLiteral("warning"));
    logger.verbose(QStringLiteral("verbose"));
    logger.info(QStringLiteral("info"));
    logger.debug(QStringLiteral("debug"));
    // An error-level entry of kind httpError is not told to the observer: routing goes by kind,
    // not by level.
    logger.log(LogLevel::error, LogKind::httpError, QStringLiteral("http"));
    logger.handle(std::make_exception_ptr(std::runtime_error("boom")), QStringLiteral("timer"),
                  QStringLiteral("thrown"));
    // An int is not a std::exception, so this becomes an error entry rather than an exception
    // entry.
    logger.handle(std::make_exception_ptr(42), {}, QStringLiteral("thrown int"));
    logger.handle(QStringLiteral("text only"), {}, QStringLiteral("text"));
    EXPECT_EQ(observer->calls, (QStringList{"exception:thrown", "error:thrown int", "error:text"}));
    // All ten calls are kept in the history although only three reached the observer.
    EXPECT_EQ(logger.history().size(), 10u);
}

TEST_F(AppLoggerTest, StreamsHistoryAndPrintsEachEntry)
{
    AppLogger logger({}, clock, console);
    QSignalSpy stream(&logger, &AppLogger::entryAdded);
    logger.info(QStringLiteral("started"));
    logger.handle(std::make_exception_ptr(std::runtime_error("disk full")), QStringLiteral("timer"),
                  QStringLiteral("Uncaught app exception"));
    ASSERT_EQ(stream.count(), 2);
    // The second emission's only argument, the exception entry.
    const LogEntry streamed = stream.at(1).at(0).value<LogEntry>();
    EXPECT_EQ(streamed.kind, LogKind::exception);
    EXPECT_EQ(streamed.level, LogLevel::error);
    EXPECT_EQ(streamed.error, QStringLiteral("disk full"));
    EXPECT_EQ(streamed.time, clock.now());
    EXPECT_EQ(printed, (QStringList{"14:05:09 [info] started",
                                    "14:05:09 [error] Uncaught app exception: disk full (at timer)"}));
}

TEST_F(AppLoggerTest, EachEntryPrintsAsOneLineWhateverItsTextsHold)
{
    // A job file named with a line break and escape sequences must not forge a second log line.
    AppLogger logger({}, clock, console);
    logger.error(QStringLiteral("e, cron, evil\ne, forged error line.yaml, \x1b[31mbad"),
                 QStringLiteral("line 1\r\nline 2"), QStringLiteral("a\tb"));
    // Each line break, tab and escape byte prints as a backslash sequence, so the whole entry
    // stays on one line.
    EXPECT_EQ(printed, (QStringList{"14:05:09 [error] e, cron, evil\\ne, forged error line.yaml, \\x1b[31mbad: "
                                    "line 1\\r\\nline 2 (at a\\tb)"}));
    // The entry itself keeps its texts as they are.
    EXPECT_EQ(logger.history().back().error, QStringLiteral("line 1\r\nline 2"));
}

TEST_F(AppLoggerTest, HistoryAndConsoleCanBeSwitchedOffApart)
{
    AppLogger logger({.useHistory = false}, clock, console);
    logger.info(QStringLiteral("x"));
    EXPECT_TRUE(logger.history().empty());
    // The console still prints the entry although the history keeps nothing.
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(AppLoggerTest, ErrorObserverWritesOneMarkedLinePerEntry)
{
    // The logger's console is off, so only the observer's own writer collects lines, and the info
    // entry shows that other kinds pass it by.
    AppLogger logger({.useConsoleLogs = false}, clock, console);
    QStringList lines;
    logger.configure(
        std::make_shared<AppErrorObserver>(QStringLiteral("linux"), [&](const QString& line) { lines << line; }));
    logger.handle(QStringLiteral("refused"), {}, QStringLiteral("request failed"));
    logger.handle(std::make_exception_ptr(std::logic_error("bad")), {}, QStringLiteral("Uncaught app exception"));
    logger.info(QStringLiteral("not an error entry"));
    EXPECT_EQ(lines, (QStringList{"---AppErrorObserver--- linux ---onError--- request failed",
                                  "---AppErrorObserver--- linux ---onException--- Uncaught app exception"}));
}

}  // namespace
}  // namespace qv
