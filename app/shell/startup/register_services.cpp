/*
 * Registers the services every start needs: a lazy cron scheduler, a lazy job registry, the page
 * caches, and a console-buffer factory cached under "strbuflog".
 */
#include "shell/startup/register_services.h"

#include "core/locator/service_locator.h"
#include "engine/loggers/sink_logger.h"
#include "online/documents/page_cache.h"
#include "work/scheduler/cron_scheduler.h"
#include "work/scheduler/cron_tab.h"
#include "work/scheduler/job_run.h"

namespace qv {

void registerServices(ServiceLocator& locator, Clock& clock, TimerFactory& timers, ProgramRunner* programs,
                      const qz::VariableMap& environment)
{
    // The lambdas capture the clock and timers by reference, so these must outlive the first
    // `get`.
    locator.registerLazySingleton<CronScheduler>(
        [&clock, &timers] { return std::make_shared<CronScheduler>(clock, timers); });
    // The registry's job runs get the start's environment, not the process's.
    locator.registerLazySingleton<CronTab>([&clock, &timers, programs, &environment] {
        return std::make_shared<CronTab>(JobRunServices{&clock, &timers, programs, &environment});
    });
    registerPageCaches(locator);
    // "strbuflog" is the name `AppStart::run` uses to fetch this logger for the root.
    locator.registerCachedFactory<qz::ConsoleBufferLogger>([] { return std::make_shared<qz::ConsoleBufferLogger>(); },
                                                           "strbuflog");
}

}  // namespace qv
