// Hands a path or an address to the operating system, which opens it with the program associated
// with it. The opened program runs on its own; only the hand-over is awaited.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace qv {

// How the hand-over ended: whether the opener started, and its exit code (0 when the system took
// the path). kOpenerUnsupported says this system has no way to open paths.
struct OpenerExit {
    bool started = false;
    int exitCode = 0;
};

inline constexpr int kOpenerUnsupported = -1;

class SystemOpener {
public:
    using Done = std::function<void(const OpenerExit&)>;

    virtual ~SystemOpener() = default;
    // Starts the hand-over of `target` (given to the system as one piece, never read by a command
    // interpreter) and calls `done` from the event loop once it has ended.
    virtual void open(const QString& target, Done done) = 0;
};

// The opener of the system this program runs on.
std::unique_ptr<SystemOpener> createSystemOpener();

}  // namespace qv
