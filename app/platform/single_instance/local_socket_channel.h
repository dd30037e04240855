// The single-instance channel over a local socket: a named pipe on Windows, a Unix-domain socket in
// the user's runtime directory elsewhere. Which start serves is decided by an exclusive lock file
// beside the socket, taken before the socket is bound: binding alone decides nothing, since a
// later bind may take a live socket over (and on Windows many servers may share a pipe name). A
// lock left by an instance that ended without releasing it is taken over. Only the same user may
// connect (the socket's access option, and on accepting the peer's user is checked again). A
// message is one JSON array of texts of at most 64 KiB that must arrive within the read time-out;
// anything else is dropped with a debug line, and the next client is served as usual.
#pragma once

#include "platform/single_instance/single_instance_channel.h"

#include <QObject>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;
class QLocalSocket;

namespace qv {

class LocalSocketChannel final : public QObject, public SingleInstanceChannel {
    Q_OBJECT

public:
    using DebugLine = std::function<void(const QString& line)>;

    // `socketDirectory` holds the lock file and the socket file (on Windows only the lock; the pipe
    // is named after the channel); it is created with mode 0700 when missing and refused when
    // another user owns it or others may enter it. `readTimeoutMs` bounds both a client's message
    // and each attempt of a send; `reachWithinMs` bounds how long a send keeps trying to reach an
    // instance that holds the lock but does not answer yet.
    LocalSocketChannel(QString socketDirectory, DebugLine debugLine, int readTimeoutMs = 2000,
                       int reachWithinMs = 5000);
    ~LocalSocketChannel() override;

    // False when another instance holds the lock. Throws std::runtime_error when the directory is
    // unsafe, the lock cannot be tried or the channel cannot be served.
    bool claim(const QString& name, std::function<void(const QStringList& args)> received) override;
    bool send(const QString& name, const QStringList& args) override;

    // The address a channel `name` is served at, and the lock file that decides who serves it.
    QString address(const QString& name) const;
    QString lockPath(const QString& name) const;

private:
    enum class Attempt { sent, unreachable, failed };

    bool takeLock(const QString& name);
    void listen(const QString& where);
    Attempt sendOnce(const QString& where, const QByteArray& message) const;
    void accept();
    void serve(QLocalSocket* client);

    QString m_socketDirectory;
    DebugLine m_debugLine;
    int m_readTimeoutMs;
    int m_reachWithinMs;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::function<void(const QStringList& args)> m_received;
};

// The user's runtime directory on Linux; the user's temporary directory on Windows.
QString defaultSocketDirectory();

}  // namespace qv
