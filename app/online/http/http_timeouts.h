// How long a request may wait for an answer. Connecting, and every stretch in which no byte moves,
// is limited by `stall`; the whole exchange by `total`, and a download that is timed by its progress
// (a large file on a slow line) by `download`. The values are a setting: the preference
// "httpTimeouts", a JSON object of seconds {"stall": 30, "total": 30, "download": 600}, read at
// every request; a member that is missing, not a number or not above 0 keeps its default.
#pragma once

#include <chrono>
#include <functional>

namespace qv {

class PreferenceStore;

struct HttpTimeouts {
    std::chrono::milliseconds stall{std::chrono::seconds(30)};
    std::chrono::milliseconds total{std::chrono::seconds(30)};
    std::chrono::milliseconds download{std::chrono::minutes(10)};
    bool operator==(const HttpTimeouts&) const = default;
};

// Where a client takes its time-outs from, at each request.
using HttpTimeoutsSource = std::function<HttpTimeouts()>;

// The time-outs the preferences hold (the defaults for what they do not).
HttpTimeouts readHttpTimeouts(const PreferenceStore& prefs);

}  // namespace qv
