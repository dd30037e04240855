// Runs a piece of a test in a forked child process: to bound its time (a hang fails the test
// instead of blocking it), to kill it with SIGKILL at a chosen moment, or to give it limits and
// an identity of its own.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace qz::testing {

struct ChildRun {
    enum class End { exited, killed, timedOut };
    End end = End::exited;
    int exitCode = -1;   // when exited: 0, or 2 when the body threw
    std::string output;  // what the body returned (or the exception's text)
};

// Runs `body` in a forked child and collects the text it returns. The child is killed with SIGKILL
// after `killAfter` when that is given, else when it still runs after `timeout` (timedOut).
ChildRun runInChild(const std::function<std::string()>& body, std::chrono::milliseconds timeout,
                    std::optional<std::chrono::microseconds> killAfter = std::nullopt);

}  // namespace qz::testing
