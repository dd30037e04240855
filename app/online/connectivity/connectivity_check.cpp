/*
 * Sends one GET per option at once through one fresh client, each with its own timer, and reports
 * reachability once. A shared Check counts the options still open. A good answer settles true at
 * once. Each option fails at most once, by a bad answer or by its time-out, and the failure that
 * brings the count to zero settles false. The request callbacks keep the Check alive, while the
 * timers reach it only weakly.
 */
#include "online/connectivity/connectivity_check.h"

#include "core/base/clock.h"
#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "online/endpoints/server_endpoint.h"
#include "online/http/http_client.h"

#include <QPointer>

#include <memory>

namespace qv {

namespace {

// One check in flight: its client, its time-out timers and whether the outcome was handed on.
struct Check {
    std::shared_ptr<HttpClient> client;
    std::vector<std::unique_ptr<Timer>> timers;
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void(bool)> done;
    std::size_t pending = 0;
    bool settled = false;

    // Later calls return at once, so only the first outcome counts. The timers are stopped so none
    // of them fires afterwards. A context that was given but is now destroyed swallows the
    // outcome, while a null context never does.
    void settle(bool reachable)
    {
        if (settled)
            return;
        settled = true;
        for (const auto& timer : timers)
            timer->stop();
        if (hasContext && !context)
            return;
        guarded(QStringLiteral("checkInternetAccess"), [&] { done(reachable); });
    }
    void failOne()
    {
        // The pending > 0 test keeps the count from wrapping below zero. With two options, the
        // first failure leaves 1 and the second reaches 0 and settles false.
        if (pending > 0 && --pending == 0)
            settle(false);
    }
};

}  // namespace

bool inLinuxSandbox(const AppConfig& config)
{
    // An unset flag is tested first and reads false without reading its value.
    return config.linuxSandbox.isSet() && config.linuxSandbox();
}

std::vector<ConnectivityCheckOption> defaultConnectivityOptions()
{
    return {
        {buildServerUri(webRootEndpoint(), QString()), std::chrono::seconds(5), {}, [](const HttpResponse& response) {
             // Any answer counts, whatever its status; only an unanswered request or the time-out
             // fails this option.
             return response.answered;
         }}};
}

void checkInternetAccess(std::vector<ConnectivityCheckOption> options, TimerFactory& timers, QObject* context,
                         std::function<void(bool reachable)> done)
{
    auto check = std::make_shared<Check>();
    check->client = createHttpClient({});
    check->context = context;
    check->hasContext = context != nullptr;
    check->done = std::move(done);
    check->pending = options.size();
    // done is stored before this point because settle calls it; with no options the outcome is
    // given synchronously.
    if (options.empty()) {
        check->settle(false);
        return;
    }
    for (ConnectivityCheckOption& option : options) {
        // Each address fails once: by its answer or by its time-out, whichever comes first.
        auto failed = std::make_shared<bool>(false);
        std::unique_ptr<Timer> timer = timers.createTimer();
        // The timer holds the check weakly: the check owns its timers, and the requests keep it.
        timer->setCallback([weak = std::weak_ptr<Check>(check), failed] {
            const std::shared_ptr<Check> alive = weak.lock();
            // The flag stops a time-out that comes after a bad answer from counting the same
            // option a second time.
            if (alive && !*failed) {
                *failed = true;
                alive->failOne();
            }
        });
        timer->start(option.timeout, false);
        check->timers.push_back(std::move(timer));
        HttpRequest request{"GET", option.uri, option.headers, {}};
        check->client->send(std::move(request), nullptr,
                            [check, failed, isSuccess = std::move(option.isSuccess)](const HttpResponse& response) {
                                // An answer that comes after the outcome, or after this option's
                                // time-out, is dropped.
                                if (check->settled || *failed)
                                    return;
                                // An option without isSuccess never succeeds, so any answer it
                                // gets counts as its failure.
                                if (isSuccess && isSuccess(response)) {
                                    check->settle(true);
                                    return;
                                }
                                *failed = true;
                                check->failOne();
                            });
    }
}

}  // namespace qv
