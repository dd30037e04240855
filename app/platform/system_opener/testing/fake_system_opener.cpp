/*
 * Records each target and queues its callback; finish ends pending hand-overs first in, first out,
 * with the exit the test supplies.
 */
#include "platform/system_opener/testing/fake_system_opener.h"

#include <stdexcept>

namespace qv {

void FakeSystemOpener::open(const QString& target, Done done)
{
    m_targets << target;
    m_pending.push_back(std::move(done));
}

void FakeSystemOpener::finish(const OpenerExit& exit)
{
    // Calling finish with nothing pending is a test error and throws.
    if (m_pending.empty())
        throw std::logic_error("no hand-over is pending");
    // Taken off the queue before it runs, so a callback that calls open or finish again sees a
    // consistent queue.
    Done done = std::move(m_pending.front());
    m_pending.pop_front();
    done(exit);
}

}  // namespace qv
