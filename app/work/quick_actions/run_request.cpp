// Run requests of the quick actions.
#include "work/quick_actions/run_request.h"

namespace qv {

RunRequest::RunRequest(qz::PathAction action, ConfigHandle config, ConsoleHandle console)
    : m_action(action), m_config(std::move(config)), m_console(std::move(console)),
      m_claimed(std::make_shared<bool>(false))
{
}

bool RunRequest::claimRun() const
{
    // Check and set are two separate steps with no lock between them, so this relies on every call
    // coming from one thread.
    if (*m_claimed)
        return false;
    *m_claimed = true;
    return true;
}

RunRequest copyRunRequest(const RunRequest& request, ConfigHandle config, std::optional<qz::PathAction> action,
                          ConsoleHandle console)
{
    // The result goes through the constructor and gets a new flag: it is a different request,
    // unclaimed even when `request` has already run.
    return RunRequest(action.value_or(request.action()), std::move(config),
                      console ? std::move(console) : request.console());
}

}  // namespace qv
