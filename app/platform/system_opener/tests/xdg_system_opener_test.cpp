/*
 * Runs XdgSystemOpener against a generated shell script given as the program path. The script
 * writes each argument it received on a line of its own to a file and exits with a chosen code, so
 * a test can compare what arrived with the target and check the reported exit.
 */
#include "platform/system_opener/xdg_system_opener.h"

#include "testing/qt/event_loop.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

// A stand-in for xdg-open that writes each argument on a line of its own and exits with the code
// the test chose.
class RecordingOpener {
public:
    explicit RecordingOpener(int exitCode)
    {
        // The loop's whole output is redirected into the arguments file, and the script ends with
        // the chosen exit code.
        const QString script = QStringLiteral(
                                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                                   "exit %2\n")
                                   .arg(argumentsPath())
                                   .arg(exitCode);
        QFile file(programPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        // Without the owner's execute bit the opener could not start the script.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString programPath() const { return m_dir.filePath(QStringLiteral("opener")); }
    QString argumentsPath() const { return m_dir.filePath(QStringLiteral("arguments")); }

    QStringList arguments() const
    {
        QFile file(argumentsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting on line breaks, with empty parts skipped, means a target holding a line break
        // would read as several arguments; none of the cases holds one.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
};

std::optional<OpenerExit> openAndWait(SystemOpener& opener, const QString& target)
{
    std::optional<OpenerExit> result;
    // `result` stays empty when the wait times out, which each caller's ASSERT_TRUE catches.
    opener.open(target, [&result](const OpenerExit& exit) { result = exit; });
    EXPECT_TRUE(testing::waitUntil([&] { return result.has_value(); }));
    return result;
}

TEST(XdgSystemOpenerTest, TargetReachesTheOpenerAsOneArgument)
{
    struct Case {
        const char* target;
        const char* argument;
    };
    // The targets hold shell separators, substitutions, quotes and ampersands; each must arrive as
    // one unchanged argument. A target starting with a dash arrives with "./" in front, so it
    // cannot be read as an option.
    constexpr Case kCases[] = {
        {"a&b;rm x", "a&b;rm x"},
        {"/home/ana/My Files/$(id) `id` |x| %PATH%.txt", "/home/ana/My Files/$(id) `id` |x| %PATH%.txt"},
        {"https://example.com/?a=1&b=2", "https://example.com/?a=1&b=2"},
        {"--help", "./--help"},  // never read as an option
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.target);
        RecordingOpener program(0);
        XdgSystemOpener opener(program.programPath());
        const auto exit = openAndWait(opener, QString::fromUtf8(c.target));
        ASSERT_TRUE(exit);
        EXPECT_TRUE(exit->started);
        EXPECT_EQ(exit->exitCode, 0);
        EXPECT_EQ(program.arguments(), QStringList{QString::fromUtf8(c.argument)});
    }
}

TEST(XdgSystemOpenerTest, ExitCodeAndStartFailureComeBack)
{
    RecordingOpener failing(4);
    XdgSystemOpener opener(failing.programPath());
    auto exit = openAndWait(opener, QStringLiteral("/nowhere"));
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->started);
    EXPECT_EQ(exit->exitCode, 4);

    // A program path that does not exist gives started false; the exit code is not checked then.
    XdgSystemOpener missing(QStringLiteral("/nonexistent/xdg-open"));
    exit = openAndWait(missing, QStringLiteral("/tmp"));
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->started);
}

}  // namespace
}  // namespace qv
