// The one observer of every state holder's changes. It sees type names and descriptions that the
// holders have already redacted, and redacts once more on its own (see redact.h).
#pragma once

#include <QString>

namespace qv {

struct StateChange {
    QString holder;  // the holder's type name
    QString event;   // description of the event that caused the change
    QString from;    // description of the state before
    QString to;      // description of the state after
};

class StateObserver {
public:
    virtual ~StateObserver() = default;
    virtual void onChange(const StateChange& change) = 0;
};

}  // namespace qv
