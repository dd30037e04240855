#include "platform/single_instance/local_socket_channel.h"

#include "platform/single_instance/argument_message.h"
#include "platform/single_instance/peer_check.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <stdexcept>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv {

namespace {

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

LocalSocketChannel::LocalSocketChannel(QString socketDirectory, DebugLine debugLine, int readTimeoutMs)
    : m_socketDirectory(std::move(socketDirectory)), m_debugLine(std::move(debugLine)),
      m_readTimeoutMs(readTimeoutMs)
{
}

LocalSocketChannel::~LocalSocketChannel() = default;

QString LocalSocketChannel::address(const QString& name) const
{
#ifdef _WIN32
    return name;
#else
    return QDir(m_socketDirectory).filePath(name);
#endif
}

bool LocalSocketChannel::claim(const QString& name, std::function<void(const QStringList& args)> received)
{
#ifndef _WIN32
    ensurePrivateDirectory(m_socketDirectory);
#endif
    const QString where = address(name);
    {
        QLocalSocket probe;
        probe.connectToServer(where);
        if (probe.waitForConnected(m_readTimeoutMs)) {
            probe.disconnectFromServer();
            return false;
        }
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(where) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered, so the socket was left behind by an instance that ended without closing it.
        QLocalServer::removeServer(where);
        m_server->listen(where);
    }
    if (!m_server->isListening())
        throw std::runtime_error("cannot serve " + where.toStdString() + ": " + m_server->errorString().toStdString());
    m_received = std::move(received);
    connect(m_server, &QLocalServer::newConnection, this, &LocalSocketChannel::accept);
    return true;
}

bool LocalSocketChannel::send(const QString& name, const QStringList& args)
{
    const QByteArray message = encodeArgumentMessage(args);
    if (message.size() > kMaxArgumentMessageBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(address(name));
    if (!socket.waitForConnected(m_readTimeoutMs))
        return false;
    if (socket.write(message) != message.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(m_readTimeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(m_readTimeoutMs);
    return true;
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
    return {};
#else
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

}  // namespace qv
