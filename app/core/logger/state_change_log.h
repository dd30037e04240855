// The observer of every state holder: each delivered change becomes one entry of the log, with the
// holder's type name and the redacted descriptions of the event and the two states.
#pragma once

#include "core/base/state_observer.h"

namespace qv {

class AppLogger;

class StateChangeLog final : public StateObserver {
public:
    // `logger` must outlive the observer.
    explicit StateChangeLog(AppLogger& logger) : m_logger(logger) {}

    // "<holder> event: <event>, from: <state>, to: <state>" at debug level.
    void onChange(const StateChange& change) override;

private:
    AppLogger& m_logger;
};

}  // namespace qv
