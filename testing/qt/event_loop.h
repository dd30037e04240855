// Helpers that let a test run the Qt event loop without sleeping.
#pragma once

#include <chrono>
#include <functional>

namespace qv::testing {

// Handles every posted event, deferred deletions included, until none is left.
void drainEvents();

// Runs the event loop until `done` holds or `timeout` of real time has passed; returns `done()`.
// Only for work that really runs elsewhere (a worker thread, a child process, a socket).
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace qv::testing
