// What one quick-action run needs: the action, the configuration record and the console it writes
// to. The record and the console are shared, never copied, by the requests, the states and the pages.
#pragma once

#include <memory>
#include <optional>

#include "engine/config/config_record.h"
#include "engine/loggers/sink_logger.h"
#include "engine/results/enums.h"

namespace qv {

// The one configuration record of the quick actions (or an event's own), shared by identity.
using ConfigHandle = std::shared_ptr<qz::ConfigRecord>;
// The one console of the window, shared by identity.
using ConsoleHandle = std::shared_ptr<qz::ConsoleBufferLogger>;

// An immutable request. Copies of a request are the same request: it is run at most once, however
// many of its copies are handed to the runner.
class RunRequest {
public:
    RunRequest(qz::PathAction action, ConfigHandle config, ConsoleHandle console);

    qz::PathAction action() const { return m_action; }
    const ConfigHandle& config() const { return m_config; }
    const ConsoleHandle& console() const { return m_console; }

    // True for the first call on this request or any copy of it, false after that. UI thread only.
    bool claimRun() const;
    // True once this request or a copy of it has been claimed for a run.
    bool claimed() const { return *m_claimed; }
    // True when both are copies of one request.
    bool sameRequest(const RunRequest& other) const { return m_claimed == other.m_claimed; }

private:
    qz::PathAction m_action;
    ConfigHandle m_config;
    ConsoleHandle m_console;
    std::shared_ptr<bool> m_claimed;
};

// A new request from `request` with `config`, and with the action and the console replaced where
// given (an empty console handle keeps the request's own).
RunRequest copyRunRequest(const RunRequest& request, ConfigHandle config,
                          std::optional<qz::PathAction> action = std::nullopt, ConsoleHandle console = nullptr);

}  // namespace qv
