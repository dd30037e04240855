/*
 * Runs a state holder's events one at a time. enqueue appends a handler, scheduleNext posts at
 * most one queued call to handleNext, and handleNext runs the front handler inside the exception
 * guard before scheduling the next one. m_scheduled and m_handling keep a handler that enqueues
 * from running the next event inside itself or posting twice. Observers receive changes with
 * secrets masked.
 */
#include "core/base/state_holder.h"

#include "core/base/redact.h"
#include "core/base/uncaught.h"

namespace qv {

StateHolderBase::StateHolderBase(QString typeName, StateObserver* observer, QObject* parent)
    : QObject(parent), m_typeName(std::move(typeName)), m_observer(observer)
{
}

StateHolderBase::~StateHolderBase() = default;

void StateHolderBase::enqueue(std::function<void()> handler)
{
    m_queue.push_back(std::move(handler));
    scheduleNext();
}

void StateHolderBase::scheduleNext()
{
    // Nothing is posted while a call is already pending, while a handler runs (handleNext
    // reschedules after it returns), or when the queue is empty.
    if (m_scheduled || m_handling || m_queue.empty())
        return;
    m_scheduled = true;
    // Each event gets its own turn of the event loop, so other work interleaves between events.
    QMetaObject::invokeMethod(this, &StateHolderBase::handleNext, Qt::QueuedConnection);
}

void StateHolderBase::handleNext()
{
    m_scheduled = false;
    if (m_queue.empty())
        return;
    // The handler is moved out and popped before it runs, so anything it enqueues lands behind the
    // remaining events.
    std::function<void()> handler = std::move(m_queue.front());
    m_queue.pop_front();
    // While this is set, an enqueue from inside the handler only appends; the next turn is posted
    // after the handler returns.
    m_handling = true;
    guarded(m_typeName, handler);
    m_handling = false;
    scheduleNext();
}

void StateHolderBase::notifyObserver(const QString& event, const QString& from, const QString& to)
{
    if (!m_observer)
        return;
    // The event and both state texts pass through redactSecrets before the observer sees them.
    m_observer->onChange({m_typeName, redactSecrets(event), redactSecrets(from), redactSecrets(to)});
}

}  // namespace qv
