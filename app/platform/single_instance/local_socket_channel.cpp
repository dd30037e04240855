#include "platform/single_instance/local_socket_channel.h"

#include "platform/single_instance/argument_message.h"
#include "platform/single_instance/peer_check.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv {

namespace {

constexpr int kRetryPauseMs = 50;
// A lock file is written right after it is made; one still without a readable holder this long
// after was cut short.
constexpr qint64 kCutShortAfterSeconds = 10;

// True when the lock is held by nobody: its file names no holder and is older than any lock
// being written now. It is then removed, under a second lock so that two starts never remove
// each other's fresh lock.
bool isCutShort(QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock.getLockInfo(&pid, &host, &app))
        return false;
    QLockFile removal(lock.fileName() + QStringLiteral(".rmlock"));
    if (!removal.tryLock(0))
        return false;
    const QFileInfo info(lock.fileName());
    if (!info.exists() || lock.getLockInfo(&pid, &host, &app) ||
        qAbs(info.lastModified().secsTo(QDateTime::currentDateTime())) < kCutShortAfterSeconds)
        return false;
    return lock.removeStaleLockFile();
}

// Clears the lock's name when it holds something other than a regular file (a directory, a link, a
// FIFO): no instance makes one, so it holds no lock, and it is removed like a stale lock, under the
// same second lock. A directory goes with what it holds; a link goes itself, never what it names.
void clearIfNotALockFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && (!info.exists() || info.isFile()))
        return;
    QLockFile removal(path + QStringLiteral(".rmlock"));
    if (!removal.tryLock(0))
        return;
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

#ifdef _WIN32
// The pipe's first instance, made with FILE_FLAG_FIRST_PIPE_INSTANCE: that fails while any
// instance of the name exists, whoever made it, so no other process serves the name first or
// beside this one. Its mode is the one the local server's instances use.
class FirstPipeInstance {
public:
    explicit FirstPipeInstance(const QString& name)
    {
        const std::wstring path = (QStringLiteral("\\\\.\\pipe\\") + name).toStdWString();
        m_handle = CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                    PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 0, 0, 0,
                                    nullptr);
        if (m_handle == INVALID_HANDLE_VALUE)
            throw std::runtime_error("another process serves the pipe " + name.toStdString() + " (error " +
                                     std::to_string(GetLastError()) + ")");
    }
    ~FirstPipeInstance() { CloseHandle(m_handle); }
    FirstPipeInstance(const FirstPipeInstance&) = delete;
    FirstPipeInstance& operator=(const FirstPipeInstance&) = delete;

private:
    HANDLE m_handle;
};
#endif

#ifndef _WIN32
// Makes `directory` if missing (mode 0700) and refuses one that another user owns or that others
// may enter: whoever can reach the socket may hand this user's program file actions.
void ensurePrivateDirectory(const QString& directory)
{
    const QByteArray path = QFile::encodeName(directory);
    if (!QDir(directory).exists() && !QDir().mkpath(directory))
        throw std::runtime_error("cannot create the socket directory " + directory.toStdString());
    struct stat status {};
    if (stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw std::runtime_error("the socket directory " + directory.toStdString() + " is not a directory");
    if (status.st_uid != geteuid())
        throw std::runtime_error("the socket directory " + directory.toStdString() + " belongs to another user");
    if ((status.st_mode & 0077) != 0 && chmod(path.constData(), 0700) != 0)
        throw std::runtime_error("cannot make the socket directory " + directory.toStdString() + " private");
}
#endif

}  // namespace

LocalSocketChannel::LocalSocketChannel(QString socketDirectory, DebugLine debugLine, int readTimeoutMs,
                                       int reachWithinMs)
    : m_socketDirectory(std::move(socketDirectory)), m_debugLine(std::move(debugLine)), m_readTimeoutMs(readTimeoutMs),
      m_reachWithinMs(reachWithinMs)
{
}

LocalSocketChannel::~LocalSocketChannel()
{
    // The server removes its socket file as it closes; once the lock is free that path may be
    // another instance's, so the server goes first.
    delete m_server;
}

QString LocalSocketChannel::address(const QString& name) const
{
#ifdef _WIN32
    return name;
#else
    return QDir(m_socketDirectory).filePath(name);
#endif
}

QString LocalSocketChannel::lockPath(const QString& name) const
{
    return QDir(m_socketDirectory).filePath(name + QStringLiteral(".lock"));
}

bool LocalSocketChannel::claim(const QString& name, std::function<void(const QStringList& args)> received)
{
#ifndef _WIN32
    ensurePrivateDirectory(m_socketDirectory);
#else
    if (!QDir().mkpath(m_socketDirectory))
        throw std::runtime_error("cannot create the lock directory " + m_socketDirectory.toStdString());
#endif
    if (!takeLock(name))
        return false;
    listen(address(name));
    m_received = std::move(received);
    connect(m_server, &QLocalServer::newConnection, this, &LocalSocketChannel::accept);
    return true;
}

bool LocalSocketChannel::takeLock(const QString& name)
{
    clearIfNotALockFile(lockPath(name));
    auto lock = std::make_unique<QLockFile>(lockPath(name));
    // Only a holder that no longer runs makes the lock stale: the first instance may run for weeks.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            throw std::runtime_error("cannot take the lock " + lockPath(name).toStdString());
        if (!isCutShort(*lock) || !lock->tryLock(0))
            return false;
    }
    m_lock = std::move(lock);
    return true;
}

void LocalSocketChannel::listen(const QString& where)
{
#ifdef _WIN32
    // Held until this server has its own instances: while it is, no other process can serve the name.
    const FirstPipeInstance first(where);
#else
    // The lock is ours, so a socket file there was left by an instance that ended without closing it.
    QLocalServer::removeServer(where);
#endif
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(where))
        throw std::runtime_error("cannot serve " + where.toStdString() + ": " + m_server->errorString().toStdString());
}

bool LocalSocketChannel::send(const QString& name, const QStringList& args)
{
    const QByteArray message = encodeArgumentMessage(args);
    if (message.size() > kMaxArgumentMessageBytes)
        return false;
    // The instance that holds the lock may not be listening yet, or may be between two clients.
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        const Attempt attempt = sendOnce(address(name), message);
        if (attempt != Attempt::unreachable)
            return attempt == Attempt::sent;
        if (elapsed.hasExpired(m_reachWithinMs))
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}

LocalSocketChannel::Attempt LocalSocketChannel::sendOnce(const QString& where, const QByteArray& message) const
{
    QLocalSocket socket;
    socket.connectToServer(where);
    if (!socket.waitForConnected(m_readTimeoutMs))
        return Attempt::unreachable;
    // Until the message is out, the server cannot have acted on it, so trying again sends it once.
    if (socket.write(message) != message.size())
        return Attempt::unreachable;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(m_readTimeoutMs))
            return socket.state() == QLocalSocket::ConnectedState ? Attempt::failed : Attempt::unreachable;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(m_readTimeoutMs);
    return Attempt::sent;
}

void LocalSocketChannel::accept()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        if (!peerIsCurrentUser(client->socketDescriptor())) {
            m_debugLine(QStringLiteral("---singleInstance---, refused a client of another user"));
            client->abort();
            client->deleteLater();
            continue;
        }
        serve(client);
    }
}

void LocalSocketChannel::serve(QLocalSocket* client)
{
    auto message = std::make_shared<QByteArray>();
    auto dropped = std::make_shared<bool>(false);
    auto drop = [this, client, dropped](const QString& why) {
        *dropped = true;
        m_debugLine(QStringLiteral("---singleInstance---, message dropped: ") + why);
        client->abort();
    };
    auto timer = new QTimer(client);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, client, [drop] { drop(QStringLiteral("not complete in time")); });
    connect(client, &QLocalSocket::readyRead, client, [client, message, dropped, drop] {
        if (*dropped)
            return;
        message->append(client->readAll());
        if (message->size() > kMaxArgumentMessageBytes)
            drop(QStringLiteral("longer than 64 KiB"));
    });
    connect(client, &QLocalSocket::disconnected, this, [this, client, message, dropped] {
        client->deleteLater();
        if (*dropped)
            return;
        message->append(client->readAll());
        // An empty connection is a later start finding out that this instance runs.
        if (message->isEmpty())
            return;
        const std::optional<QStringList> args = decodeArgumentMessage(*message);
        if (!args) {
            m_debugLine(QStringLiteral("---singleInstance---, message dropped: not one JSON array of texts"));
            return;
        }
        m_received(*args);
    });
    timer->start(m_readTimeoutMs);
}

QString defaultSocketDirectory()
{
#ifdef _WIN32
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

}  // namespace qv
