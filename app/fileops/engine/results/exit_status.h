// The exit code of a run. In the qz process it only accumulates: a failure records 1 (127 for a
// missing source) and nothing sets it back. The desktop application gives each run its own.
#pragma once

#include <atomic>

namespace qz {

class ExitStatus {
public:
    int code() const { return m_code.load(std::memory_order_relaxed); }
    void set(int code) { m_code.store(code, std::memory_order_relaxed); }
    // Clears the code; only for a desktop run's own status, never the process's.
    void reset() { set(0); }
    // True when the code stops the run's walks before they list anything: 1 (a failure) or 130
    // (an interrupt).
    bool stopped() const {
        const int current = code();
        return current == 1 || current == 130;
    }

    // The qz process's exit code.
    static ExitStatus& process();

private:
    std::atomic<int> m_code{0};
};

}  // namespace qz
