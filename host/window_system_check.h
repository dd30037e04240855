// Turns a window system that cannot start into one clear line and exit code 1. Without it, Qt
// prints several lines about platform plugins and aborts (a core dump) when, say, no display is set.
#pragma once

namespace qv {

// Lives across the construction of the application object. While it lives, the window system's
// start-up messages are held back; a fatal one ends the process with exit code 1 after one line on
// standard error that says how to run without a display. passed() hands the held messages on.
class WindowSystemCheck {
public:
    WindowSystemCheck();
    ~WindowSystemCheck();
    WindowSystemCheck(const WindowSystemCheck&) = delete;
    WindowSystemCheck& operator=(const WindowSystemCheck&) = delete;

    // The window system runs: print what was held back and stop watching.
    void passed();
};

}  // namespace qv
