// A system opener for tests: it records each target and ends each hand-over when the test says how.
#pragma once

#include "platform/system_opener/system_opener.h"

#include <QStringList>

#include <deque>

namespace qv {

class FakeSystemOpener final : public SystemOpener {
public:
    void open(const QString& target, Done done) override;

    // Every target handed over, in order.
    const QStringList& targets() const { return m_targets; }
    // Hand-overs not yet ended.
    std::size_t pending() const { return m_pending.size(); }
    // Ends the oldest pending hand-over with `exit`.
    void finish(const OpenerExit& exit);

private:
    QStringList m_targets;
    std::deque<Done> m_pending;
};

}  // namespace qv
