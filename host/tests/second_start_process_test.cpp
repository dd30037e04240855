// A second start hands its arguments to the running instance and ends; the running instance turns
// them into one quick action. Clients that are not a later start of the same user change nothing.
#include "testing/qt/app_process.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv {
namespace {

const QString kProgram = QStringLiteral(QV_QUARVELLO_PATH);
const QString kShown = QStringLiteral("---main--- window: Quarvello, visible: true");

// The line the running instance logs for a command-line list action with exactly one source.
QString listEventLine(const QString& source)
{
    return QStringLiteral("ShortcutListEvent(sources: [") + source +
           QStringLiteral("], configPath: , fromCommandLine: true)");
}

// SetUp starts a first instance and waits for its window, so the socket at socketPath exists
// before any test uses it; TearDown terminates it without checking the exit code.
class SecondStartProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        first = sandbox.start();
        ASSERT_TRUE(first->waitForError(kShown)) << first->standardError().toStdString();
        // The folder name has a space, so the handed-over text and the percent-encoded route show
        // whether it stays one argument.
        QDir().mkpath(sourceDir());
    }

    void TearDown() override
    {
        if (first)
            first->terminate();
    }

    QString sourceDir() const { return sandbox.home() + QStringLiteral("/source dir"); }
    QString socketPath() const { return sandbox.runtimeDirectory() + QStringLiteral("/Quarvello"); }

    // A later start from another home that shares the first one's runtime directory.
    void secondStart(const QStringList& args)
    {
        testing::AppSandbox other(kProgram);
        // Sharing XDG_RUNTIME_DIR lets this start find the first one's socket while its home stays
        // separate.
        other.environment().insert(QStringLiteral("XDG_RUNTIME_DIR"), sandbox.runtimeDirectory());
        auto second = other.start(args);
        ASSERT_TRUE(second->waitForExit(std::chrono::seconds(5))) << second->standardError().toStdString();
        EXPECT_EQ(second->exitCode(), 0) << second->standardError().toStdString();
        // The other home must still be empty, so a start that hands over writes no files of its
        // own.
        EXPECT_TRUE(QDir(other.home()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    void writeRaw(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        // Loops until the local buffer is empty, since each wait may flush only part of it.
        while (socket.bytesToWrite() > 0)
            ASSERT_TRUE(socket.waitForBytesWritten(2000));
        socket.disconnectFromServer();
    }

    testing::AppSandbox sandbox{kProgram};
    std::unique_ptr<testing::AppProcess> first;
};

TEST_F(SecondStartProcessTest, ALaterStartHandsOverOneListAction)
{
    secondStart({QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"), sourceDir()});
    // The route holds the action and a source parameter; the exact counts below use the
    // percent-encoded folder.
    ASSERT_TRUE(first->waitForError(QStringLiteral("go: /shortcut?action=list&&source=")))
        << first->standardError().toStdString();
    const QString log = first->standardError();
    // Each count must be 1: a second event or route would mean the arguments were handled twice.
    EXPECT_EQ(log.count(listEventLine(sourceDir())), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("go: /shortcut?action=list&&source=") +
                        QString::fromUtf8(QUrl::toPercentEncoding(sourceDir()))),
              1)
        << log.toStdString();
}

TEST_F(SecondStartProcessTest, MalformedMessagesChangeNothingAndTheNextStartIsServed)
{
    writeRaw("not json");
    // The 70 KiB payload inside a valid JSON array is over the 64 KiB limit and is dropped for its
    // length; "not json" is dropped for its form.
    writeRaw("[\"" + QByteArray(70 * 1024, 'a') + "\"]");
    ASSERT_TRUE(first->waitForError(QStringLiteral("message dropped: longer than 64 KiB")))
        << first->standardError().toStdString();
    EXPECT_TRUE(first->standardError().contains(QStringLiteral("message dropped: not one JSON array of texts")));

    // The --name=value form is used here, and it must still be served after the two dropped
    // messages.
    secondStart({QStringLiteral("--action=list"), QStringLiteral("--source=") + sourceDir()});
    ASSERT_TRUE(first->waitForError(listEventLine(sourceDir()))) << first->standardError().toStdString();
    // The one event of the second start (the quick-actions page it opens sends its own as well).
    EXPECT_EQ(first->standardError().count(listEventLine(sourceDir())), 1);
}

TEST_F(SecondStartProcessTest, AClientOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "starting a client as another user needs root";
    // Let the other user reach the socket, so that only the check of the peer stands in the way.
    for (const QString& path :
         {QDir(sandbox.runtimeDirectory()).absoluteFilePath(QStringLiteral("..")), sandbox.runtimeDirectory()})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(socketPath()).constData(), 0777), 0);

    const QByteArray path = QFile::encodeName(socketPath());
    const QByteArray message = R"(["--action","wipe","--source","/"])";
    // The child's exit code tells the parent which step failed: 2 for dropping to uid and gid
    // 65534, 3 for connecting, 4 for sending; 0 means the socket was reached.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is set first, because after setuid the process no longer has the right to
        // change it.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path is copied without a terminating zero; the zeroed sockaddr_un supplies it as
        // long as the path is shorter than sun_path.
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(3);
        // The server may refuse and close before the message is out: a broken pipe still means the
        // client reached it.
        const bool reached =
            ::send(fd, message.constData(), static_cast<size_t>(message.size()), MSG_NOSIGNAL) == message.size() ||
            errno == EPIPE || errno == ECONNRESET;
        ::close(fd);
        _exit(reached ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the client ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the client could not reach the socket";
    // The runtime folder goes back to 0700 before the own user's start, which is then served under
    // the usual mode.
    ASSERT_EQ(::chmod(QFile::encodeName(sandbox.runtimeDirectory()).constData(), 0700), 0);
    ASSERT_TRUE(first->waitForError(QStringLiteral("refused a client of another user")))
        << first->standardError().toStdString();

    secondStart({QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"), sourceDir()});
    ASSERT_TRUE(first->waitForError(listEventLine(sourceDir()))) << first->standardError().toStdString();
    // The refused wipe message must leave no event behind.
    EXPECT_FALSE(first->standardError().contains(QStringLiteral("ShortcutWipeEvent")));
}

// A desktop entry clicked twice: the same second start arrives twice while its run works. The run
// runs once, and the console keeps every line of it, from its first to its last.
TEST(SecondStartTwiceProcess, TheRunKeepsEveryLineInItsConsole)
{
    // This probe build writes its console to the file named by QV_CONSOLE_DUMP and logs "probe:
    // console written" when done.
    testing::AppSandbox sandbox(QStringLiteral(QV_CONSOLE_DUMP_PROBE_PATH));
    const QString dumpPath = sandbox.home() + QStringLiteral("/console.txt");
    sandbox.environment().insert(QStringLiteral("QV_CONSOLE_DUMP"), dumpPath);
    const QString source = sandbox.home() + QStringLiteral("/tree");
    // Enough files that the run still works when the second start arrives.
    constexpr int kDirs = 40;
    // 40 folders of 1000 empty files give 40000 entries for the list run to walk.
    constexpr int kFilesPerDir = 1000;
    for (int d = 0; d < kDirs; ++d) {
        // Zero padding to two and four digits makes names such as d07/f0042.txt, so every path is
        // distinct.
        const QString dir = source + QStringLiteral("/d%1").arg(d, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QDir().mkpath(dir));
        for (int f = 0; f < kFilesPerDir; ++f) {
            QFile file(dir + QStringLiteral("/f%1.txt").arg(f, 4, 10, QLatin1Char('0')));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    auto first = sandbox.start();
    ASSERT_TRUE(first->waitForError(kShown)) << first->standardError().toStdString();

    const QStringList args{QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"), source};
    testing::AppSandbox other(kProgram);
    other.environment().insert(QStringLiteral("XDG_RUNTIME_DIR"), sandbox.runtimeDirectory());
    // Both starts are launched before either is waited on, so the second arrives while the run
    // works.
    auto click1 = other.start(args);
    auto click2 = other.start(args);
    for (auto* click : {click1.get(), click2.get()}) {
        ASSERT_TRUE(click->waitForExit(std::chrono::seconds(10))) << click->standardError().toStdString();
        EXPECT_EQ(click->exitCode(), 0) << click->standardError().toStdString();
    }
    ASSERT_TRUE(first->waitForError(QStringLiteral("probe: console written"), std::chrono::seconds(120)))
        << first->standardError().toStdString();
    // Two list events are expected, one for each click, although the run itself happens once.
    EXPECT_EQ(first->standardError().count(listEventLine(source)), 2) << "both starts reached the window";

    QFile dump(dumpPath);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("d, action=PathAction.list"))) << lines.first().toStdString();
    // The run's lines: every file once, all of them before the run's end line; the detail lines of
    // the events that came meanwhile may stand between them.
    QStringList files;
    qsizetype lastFile = -1;
    qsizetype done = -1;
    qsizetype lastListEvent = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral(".txt"))) {
            files << lines[i];
            lastFile = i;
        }
        if (lines[i] == QStringLiteral("d, list, done."))
            done = done < 0 ? i : -2;
        if (lines[i].startsWith(QStringLiteral("d, action=PathAction.list")))
            lastListEvent = i;
    }
    // Together with the set size below, this means 40000 file lines and no duplicate among them.
    EXPECT_EQ(files.size(), kDirs * kFilesPerDir);
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), kDirs * kFilesPerDir) << "each file once";
    ASSERT_GE(done, 0) << "one end of one run";
    EXPECT_LT(lastFile, done);
    // The last list-event line must come before the end line, so the second start's event was
    // logged while the run was still going.
    EXPECT_LT(lastListEvent, done) << "the second start came while the run worked";
    EXPECT_TRUE(first->terminate());
}

// A job file of broken YAML must give an error line without stopping the start, and the start must
// create every folder listed below.
TEST(StartUpProcess, ACleanStartMakesTheDirectoriesAndABrokenJobFileDoesNotStopIt)
{
    testing::AppSandbox sandbox(kProgram);
    const QString jobfileDir = sandbox.home() + QStringLiteral("/Documents/Quarvello/jobfile");
    ASSERT_TRUE(QDir().mkpath(jobfileDir));
    QFile broken(jobfileDir + QStringLiteral("/broken.yaml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The unclosed flow sequence makes the file impossible to parse.
    broken.write("job: [unclosed\n  : :\n");
    broken.close();

    auto app = sandbox.start();
    ASSERT_TRUE(app->waitForError(QStringLiteral("go: /splash"))) << app->standardError().toStdString();
    const QString log = app->standardError();
    EXPECT_TRUE(log.contains(QStringLiteral("appConfig.jobfileDir: ") + jobfileDir)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[info] platform: linux, arch: ("))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[error] "))) << log.toStdString();
    for (const char* dir :
         {"Documents/Quarvello/joblogs", "Documents/Quarvello/mirror", "Documents/Quarvello/archive",
          "Documents/Quarvello/unarchive", ".local/share/Quarvello/mdbfile", ".local/share/Quarvello/resource"}) {
        SCOPED_TRACE(dir);
        EXPECT_TRUE(QDir(sandbox.home() + QLatin1Char('/') + QLatin1String(dir)).exists());
    }
    EXPECT_TRUE(app->terminate());
}

}  // namespace
}  // namespace qv
