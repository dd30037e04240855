// A single-instance channel for tests: another instance runs when `otherInstanceRuns` is set; what a
// later start would send is recorded, and `deliver` plays a message arriving from one.
#pragma once

#include "platform/single_instance/single_instance_channel.h"

#include <vector>

namespace qv {

class FakeSingleInstanceChannel final : public SingleInstanceChannel {
public:
    bool claim(const QString& name, std::function<void(const QStringList& args)> received) override
    {
        claimedName = name;
        if (otherInstanceRuns)
            return false;
        m_received = std::move(received);
        return true;
    }

    bool send(const QString& name, const QStringList& args) override
    {
        if (!sendSucceeds)
            return false;
        sent.push_back({name, args});
        return true;
    }

    // Hands `args` to the callback of a successful claim.
    void deliver(const QStringList& args)
    {
        if (m_received)
            m_received(args);
    }

    struct Sent {
        QString name;
        QStringList args;
    };

    bool otherInstanceRuns = false;
    bool sendSucceeds = true;
    QString claimedName;
    std::vector<Sent> sent;

private:
    std::function<void(const QStringList& args)> m_received;
};

}  // namespace qv
