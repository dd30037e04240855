// How long a request may wait for the maker's server: one setting of the build. Connecting, and
// every stretch in which no byte moves, is limited by `stall`; the whole exchange by `total`, except
// for downloads, which are limited by their progress only (a large file on a slow line keeps going
// while bytes arrive). Only code changes it; the tests shorten it for a scope.
#pragma once

#include <chrono>

namespace qv {

struct HttpTimeouts {
    std::chrono::milliseconds stall{std::chrono::seconds(30)};
    std::chrono::milliseconds total{std::chrono::seconds(30)};
    bool operator==(const HttpTimeouts&) const = default;
};

// The time-outs in use (the build's unless a ScopedHttpTimeouts is alive).
HttpTimeouts httpTimeouts();

// Sets other time-outs while it lives.
class ScopedHttpTimeouts {
public:
    explicit ScopedHttpTimeouts(HttpTimeouts timeouts);
    ~ScopedHttpTimeouts();
    ScopedHttpTimeouts(const ScopedHttpTimeouts&) = delete;
    ScopedHttpTimeouts& operator=(const ScopedHttpTimeouts&) = delete;

private:
    HttpTimeouts m_previous;
};

}  // namespace qv
