// The base of every state holder (events in, states out), a QObject without widgets.
//
// add() queues an event; events are handled one at a time from the event loop, each completely
// before the next, never re-entrantly: an event added from a handler or a listener waits its turn.
// A new state equal to the current one is not delivered. Every delivered change goes to the
// observer with the descriptions that describeState()/describeEvent() give (found by argument-
// dependent lookup next to the state and event types; they leave secrets out).
#pragma once

#include "core/base/state_observer.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

namespace qv {

class StateHolderBase : public QObject {
    Q_OBJECT
public:
    StateHolderBase(QString typeName, StateObserver* observer, QObject* parent = nullptr);
    ~StateHolderBase() override;

    const QString& typeName() const { return m_typeName; }

Q_SIGNALS:
    // A new state was delivered; listeners read state().
    void stateChanged();

protected:
    void enqueue(std::function<void()> handler);
    void notifyObserver(const QString& event, const QString& from, const QString& to);

private:
    void scheduleNext();
    void handleNext();

    QString m_typeName;
    StateObserver* m_observer;
    std::deque<std::function<void()>> m_queue;
    bool m_scheduled = false;
    bool m_handling = false;
};

template <class State, class Event>
class StateHolder : public StateHolderBase {
public:
    StateHolder(QString typeName, State initial, StateObserver* observer = nullptr, QObject* parent = nullptr)
        : StateHolderBase(std::move(typeName), observer, parent), m_state(std::move(initial))
    {
    }

    const State& state() const { return m_state; }

    void add(Event event)
    {
        enqueue([this, event = std::move(event)] {
            // Cleared also when the handler throws: the event goes with this function, and a state
            // published later (from an answer, say) must not name it.
            const CurrentEvent current(m_currentEvent, event);
            handle(event);
        });
    }

    // Calls `listener` with each delivered state while `context` lives.
    QMetaObject::Connection listen(QObject* context, std::function<void(const State&)> listener)
    {
        return connect(this, &StateHolderBase::stateChanged, context,
                       [this, listener = std::move(listener)] { listener(m_state); });
    }

protected:
    virtual void handle(const Event& event) = 0;

    // Delivers `next` unless it equals the current state.
    void emitState(State next)
    {
        if (next == m_state)
            return;
        notifyObserver(m_currentEvent ? describeEvent(*m_currentEvent) : QString(), describeState(m_state),
                       describeState(next));
        m_state = std::move(next);
        Q_EMIT stateChanged();
    }

private:
    // Points `slot` at the event being handled for its own lifetime.
    class CurrentEvent {
    public:
        CurrentEvent(const Event*& slot, const Event& event) : m_slot(slot) { m_slot = &event; }
        ~CurrentEvent() { m_slot = nullptr; }
        CurrentEvent(const CurrentEvent&) = delete;
        CurrentEvent& operator=(const CurrentEvent&) = delete;

    private:
        const Event*& m_slot;
    };

    State m_state;
    const Event* m_currentEvent = nullptr;
};

}  // namespace qv
