// Whether the internet is reachable: a list of addresses asked at once, each with a time-out and a
// rule for a good answer; reachable as soon as one answers well, unreachable when none has.
#pragma once

#include "online/http/http_request.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <vector>

namespace qv {

class TimerFactory;
struct AppConfig;

struct ConnectivityCheckOption {
    QUrl uri;
    std::chrono::milliseconds timeout{3000};
    HttpHeaders headers;
    // True for an answer that shows the internet reachable.
    std::function<bool(const HttpResponse& response)> isSuccess;
};

// True when the application runs in the Linux sandbox, where the internet is not asked for (an
// unset flag reads false).
bool inLinuxSandbox(const AppConfig& config);

// The check's own addresses: the maker's web root, where any answer counts.
std::vector<ConnectivityCheckOption> defaultConnectivityOptions();

// Asks every address of `options` (GET, no redirects to other origins, no sign-in token) and calls
// `done` once with the outcome, unless `context` has gone by then. No options: unreachable.
void checkInternetAccess(std::vector<ConnectivityCheckOption> options, TimerFactory& timers, QObject* context,
                         std::function<void(bool reachable)> done);

}  // namespace qv
