/*
 * Exercises LocalSocketChannel on real Unix-domain sockets under a temporary directory: the
 * fixture's channel claims the name and records each list it receives, while further channels
 * built the same way play later starts. The tests cover the hand-over, dropping of malformed or
 * slow messages, stale socket and lock files, lock paths that are not regular files, sending with
 * nobody serving, and a directory owned by another user. Waits go through testing::waitUntil so
 * the serving channel can accept and read on the event loop.
 */
#include "platform/single_instance/local_socket_channel.h"
#include "testing/qt/event_loop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

namespace qv {
namespace {

const QString kName = QStringLiteral("Quarvello");

class LocalSocketChannelTest : public ::testing::Test {
protected:
    // Every channel uses the same run directory, so all of them contend for one lock and one
    // socket; the 300 ms read and reach time-outs keep the slow-client and failed-send tests
    // short. m_debug is mutable because this const method's callback appends to it.
    LocalSocketChannel makeChannel() const
    {
        return {m_dir.path() + QStringLiteral("/run"), [this](const QString& line) { m_debug.append(line); }, 300, 300};
    }

    bool claimFirst()
    {
        // Each list the first channel receives is appended to m_received, which the tests inspect
        // after waiting.
        return m_first.claim(kName, [this](const QStringList& args) { m_received.push_back(args); });
    }

    // Writes `bytes` as a client would and closes the connection.
    void writeRaw(const QByteArray& bytes)
    {
        // Connects straight to the address and writes raw bytes, bypassing encoding, so malformed
        // input reaches the server as given.
        QLocalSocket socket;
        socket.connectToServer(m_first.address(kName));
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        // Loops until nothing is left to write, since one waitForBytesWritten may flush only part
        // of a 70 KiB payload; disconnecting earlier could cut the message short.
        while (socket.bytesToWrite() > 0)
            ASSERT_TRUE(socket.waitForBytesWritten(1000));
        socket.disconnectFromServer();
    }

    // Declared before m_first because members are initialised in declaration order and m_first's
    // initialiser reads m_dir's path.
    QTemporaryDir m_dir;
    mutable QStringList m_debug;
    // Must stay declared after m_dir and m_debug, which makeChannel uses.
    LocalSocketChannel m_first = makeChannel();
    std::vector<QStringList> m_received;
};

TEST_F(LocalSocketChannelTest, ALaterStartHandsItsArgumentsOverOnce)
{
    ASSERT_TRUE(claimFirst());
    LocalSocketChannel later = makeChannel();
    // The callback fails the test if a channel that lost the claim ever delivers anything.
    EXPECT_FALSE(later.claim(kName, [](const QStringList&) { FAIL() << "a later start serves nothing"; }));
    const QStringList args{QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"),
                           QStringLiteral("/tmp/a\r\n/tmp/\u00e9")};
    ASSERT_TRUE(later.send(kName, args));
    ASSERT_TRUE(testing::waitUntil([&] { return !m_received.empty(); }));
    // waitUntil returns at the first delivery; draining the remaining events lets a duplicate
    // delivery show up in the size check.
    testing::drainEvents();
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0], args);

    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(m_dir.path() + QStringLiteral("/run")).constData(), &status), 0);
    // The channel created the missing run directory; masking with 0777 drops the file-type bits so
    // only the permission bits are compared.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(LocalSocketChannelTest, MalformedMessagesAreDroppedAndTheNextClientIsServed)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // 70 KiB of letters, past the 64 KiB limit.
    const QByteArray longItem(70 * 1024, 'a');
    const Case kCases[] = {
        {"not json", "not json"},
        {"an object", R"({"action":"list"})"},
        {"an array holding a number", R"(["--action", 1])"},
        {"longer than 64 KiB", "[\"" + longItem + "\"]"},
    };
    ASSERT_TRUE(claimFirst());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        m_debug.clear();
        writeRaw(c.bytes);
        // Each dropped message leaves a debug line, so waiting for it shows the server is done
        // with this client before the next case starts.
        ASSERT_TRUE(testing::waitUntil([&] { return !m_debug.isEmpty(); }));
        EXPECT_TRUE(m_debug.last().startsWith(QStringLiteral("---singleInstance---, message dropped")));
        EXPECT_TRUE(m_received.empty());
    }
    // After all malformed clients, a proper send still arrives, showing the server kept accepting.
    LocalSocketChannel later = makeChannel();
    ASSERT_TRUE(later.send(kName, {QStringLiteral("--source"), QStringLiteral("x")}));
    ASSERT_TRUE(testing::waitUntil([&] { return !m_received.empty(); }));
    EXPECT_EQ(m_received[0], (QStringList{QStringLiteral("--source"), QStringLiteral("x")}));
}

TEST_F(LocalSocketChannelTest, AClientThatSendsNothingInTimeDoesNotHoldUpOthers)
{
    ASSERT_TRUE(claimFirst());
    QLocalSocket silent;
    silent.connectToServer(m_first.address(kName));
    ASSERT_TRUE(silent.waitForConnected(1000));
    // A partial array with the connection left open: the server holds an incomplete message it can
    // only finish by timing out.
    silent.write("[\"--sou");
    silent.flush();

    LocalSocketChannel later = makeChannel();
    // The send succeeds while the silent client is still connected, and that client is later
    // dropped after the read time-out, so exactly one list arrives.
    ASSERT_TRUE(later.send(kName, {QStringLiteral("--action")}));
    ASSERT_TRUE(testing::waitUntil([&] { return !m_received.empty(); }));
    ASSERT_TRUE(testing::waitUntil([&] {
        return m_debug.contains(QStringLiteral("---singleInstance---, message dropped: not complete in time"));
    }));
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(LocalSocketChannelTest, AStaleSocketIsReplacedByANewServer)
{
    const QString run = m_dir.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkpath(run));
    // What an instance that crashed leaves behind: a bound socket file nobody listens on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(m_first.address(kName));
    // address{} zeroed sun_path, so the copied path ends in a NUL as long as it is shorter than
    // sun_path.
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(m_first.address(kName)));

    // The claim must replace the leftover file and serve on it; the later send proves the new
    // server answers.
    ASSERT_TRUE(claimFirst());
    LocalSocketChannel later = makeChannel();
    ASSERT_TRUE(later.send(kName, {QStringLiteral("--a=b")}));
    ASSERT_TRUE(testing::waitUntil([&] { return !m_received.empty(); }));
}

TEST_F(LocalSocketChannelTest, TheLockDecidesEvenBeforeTheFirstHasItsSocket)
{
    ASSERT_TRUE(claimFirst());
    // What a racing start sees while the first is between taking the lock and binding.
    ASSERT_TRUE(QFile::remove(m_first.address(kName)));
    LocalSocketChannel later = makeChannel();
    EXPECT_FALSE(later.claim(kName, [](const QStringList&) { FAIL() << "a later start serves nothing"; }));
    EXPECT_FALSE(QFile::exists(m_first.address(kName)));
}

TEST_F(LocalSocketChannelTest, ALockNobodyHoldsAnyMoreIsTakenOver)
{
    QProcess ended;
    // Running a command to completion yields the id of a process that has already ended.
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted(5000));
    const QByteArray endedPid = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished(5000));
    struct Case {
        const char* what;
        QByteArray contents;
        int ageSeconds;
        bool takenOver;
    };
    // Lock contents are a process id, a program name and a host name on separate lines. A lock
    // whose holder has ended is taken over at any age; an empty or unreadable lock only once it is
    // old; one naming this running process is kept even at 60 seconds old.
    const Case kCases[] = {
        {"its holder ended", endedPid + "\nquarvello\n" + QSysInfo::machineHostName().toUtf8() + "\n", 0, true},
        {"cut short long ago", "", 60, true},
        {"garbage long ago", "not a lock\n", 60, true},
        {"cut short just now: maybe being written", "", 0, false},
        {"held by this very process",
         QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
             QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n" +
             QSysInfo::machineHostName().toUtf8() + "\n",
         60, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Re-created on each pass; mkpath also succeeds when the directory already exists.
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/run")));
        QFile lock(m_first.lockPath(kName));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(c.contents);
        lock.close();
        // Reopened before setFileTime, which acts on an open file; the time is set to now minus
        // ageSeconds.
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
        lock.close();
        LocalSocketChannel channel = makeChannel();
        EXPECT_EQ(channel.claim(kName, [](const QStringList&) {}), c.takenOver);
    }
}

TEST_F(LocalSocketChannelTest, ALockNameThatIsNoFileIsClearedLikeAStaleLock)
{
    // kept.txt sits outside the run directory; in the link case the lock path points here, and the
    // last check shows clearing the lock left the link's target alone.
    const QString outside = m_dir.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile kept(outside + QStringLiteral("/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    struct Case {
        const char* what;
        std::function<bool(const QString& path)> make;
    };
    const Case kCases[] = {
        {"an empty directory", [](const QString& path) { return QDir().mkpath(path); }},
        {"a directory with files",
         [](const QString& path) {
             QFile inner(path + QStringLiteral("/inner"));
             return QDir().mkpath(path) && inner.open(QIODevice::WriteOnly);
         }},
        {"a link to a directory", [&](const QString& path) { return QFile::link(outside, path); }},
        {"a dangling link", [](const QString& path) { return QFile::link(path + QStringLiteral(".gone"), path); }},
        {"a FIFO", [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/run")));
        // Puts something other than a regular file at the lock path before the claim.
        ASSERT_TRUE(c.make(m_first.lockPath(kName)));
        LocalSocketChannel channel = makeChannel();
        EXPECT_TRUE(channel.claim(kName, [](const QStringList&) {}));
        // The claim must succeed and leave a regular lock file where the obstacle was.
        EXPECT_TRUE(QFileInfo(m_first.lockPath(kName)).isFile());
        EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/kept.txt")));
    }
}

TEST_F(LocalSocketChannelTest, SendingWithoutARunningInstanceFails)
{
    LocalSocketChannel later = makeChannel();
    // With nobody serving, send gives up within the 300 ms reach window and answers false.
    EXPECT_FALSE(later.send(kName, {QStringLiteral("--action")}));
}

TEST_F(LocalSocketChannelTest, ADirectoryOfAnotherUserIsRefused)
{
    const QString run = m_dir.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkpath(run));
    // Giving the directory to a different owner needs privileges; when chown fails the test is
    // skipped rather than failed.
    if (::chown(QFile::encodeName(run).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "changing the owner needs privileges";
    EXPECT_THROW(claimFirst(), std::runtime_error);
}

}  // namespace
}  // namespace qv
