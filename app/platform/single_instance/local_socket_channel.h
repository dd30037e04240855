// The single-instance channel over a local socket: a named pipe on Windows, a Unix-domain socket in
// the user's runtime directory elsewhere. Only the same user may connect (the socket's access
// option, and on accepting the peer's user is checked again). A message is one JSON array of texts
// of at most 64 KiB that must arrive within the read time-out; anything else is dropped with a
// debug line, and the next client is served as usual.
#pragma once

#include "platform/single_instance/single_instance_channel.h"

#include <QObject>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace qv {

class LocalSocketChannel final : public QObject, public SingleInstanceChannel {
    Q_OBJECT

public:
    using DebugLine = std::function<void(const QString& line)>;

    // `socketDirectory` holds the socket file (ignored on Windows, where the pipe is named after the
    // channel); it is created with mode 0700 when missing and refused when another user owns it or
    // others may enter it. `readTimeoutMs` bounds both a client's message and a send.
    LocalSocketChannel(QString socketDirectory, DebugLine debugLine, int readTimeoutMs = 2000);
    ~LocalSocketChannel() override;

    // Throws std::runtime_error when the directory is unsafe or the channel cannot be served.
    bool claim(const QString& name, std::function<void(const QStringList& args)> received) override;
    bool send(const QString& name, const QStringList& args) override;

    // The address a channel `name` is served at.
    QString address(const QString& name) const;

private:
    void accept();
    void serve(QLocalSocket* client);

    QString m_socketDirectory;
    DebugLine m_debugLine;
    int m_readTimeoutMs;
    QLocalServer* m_server = nullptr;
    std::function<void(const QStringList& args)> m_received;
};

// The user's runtime directory on Linux; "" on Windows.
QString defaultSocketDirectory();

}  // namespace qv
