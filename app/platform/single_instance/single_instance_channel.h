// The single-instance channel: the first start of the program serves a per-user channel (a named
// pipe on Windows, a local socket elsewhere); a later start finds it, writes its argument list to
// it once and ends. The first instance receives each list whole, in the order sent, on the UI
// thread; bringing its window to the front is the window manager's part.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

class SingleInstanceChannel {
public:
    virtual ~SingleInstanceChannel() = default;

    // True when no other instance serves the channel `name`; this instance then serves it until it
    // ends and calls `received` on the UI thread with each argument list a later start sends.
    virtual bool claim(const QString& name, std::function<void(const QStringList& args)> received) = 0;

    // Sends `args` to the instance that serves `name`; false when it cannot be reached or the
    // list cannot be written whole.
    virtual bool send(const QString& name, const QStringList& args) = 0;
};

}  // namespace qv
