// The states of the quick actions' state holder: idle, busy with the request a page is to run, or
// an error with its message.
#pragma once

#include <QString>

#include <string>
#include <variant>

#include "work/quick_actions/run_request.h"

namespace qv {

// The fields every state has.
struct ShortcutStateBase {
    qz::PathAction action = qz::PathAction::idle;  // idle for idle and error states
    ConfigHandle config;                           // the record after the event, compared by identity
    ConsoleHandle console;                         // the holder's console, compared by identity
    std::string message;                           // "" except in error states
    bool fromCommandLine = false;

    bool sameFields(const ShortcutStateBase& other) const
    {
        return action == other.action && config == other.config && console == other.console &&
               message == other.message && fromCommandLine == other.fromCommandLine;
    }
};

struct ShortcutStateIdle : ShortcutStateBase {
    bool operator==(const ShortcutStateIdle& other) const { return sameFields(other); }
};

// Equal only for the same fields and the same request: a busy state of another run always reaches
// the listeners, while the same run asked for again is not delivered twice.
struct ShortcutStateBusy : ShortcutStateBase {
    RunRequest runRequest;
    bool operator==(const ShortcutStateBusy& other) const
    {
        return sameFields(other) && runRequest.sameRequest(other.runRequest);
    }
};

// Never equal to another error state: every refusal reaches the listeners, also a repeated one.
struct ShortcutStateError : ShortcutStateBase {
    bool operator==(const ShortcutStateError&) const { return false; }
};

using ShortcutState = std::variant<ShortcutStateIdle, ShortcutStateBusy, ShortcutStateError>;

// The shared fields of any state.
const ShortcutStateBase& stateFields(const ShortcutState& state);

// For the state observer: the kind, the action, the message and the origin; never the record,
// which may hold a password.
QString describeState(const ShortcutState& state);

}  // namespace qv
