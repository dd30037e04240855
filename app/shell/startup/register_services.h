// The services every start registers before anything else: the cron scheduler and the job registry
// made on first use, the page cache for the whole run, a "secondary" page cache kept while it is
// held, and the quick actions' console buffer.
#pragma once

#include "engine/platform/environment.h"

namespace qv {

class Clock;
class ProgramRunner;
class ServiceLocator;
class TimerFactory;

// The job registry's runs see `environment`. The clock, timers, program runner and environment must
// outlive the locator's instances.
void registerServices(ServiceLocator& locator, Clock& clock, TimerFactory& timers, ProgramRunner* programs,
                      const qz::VariableMap& environment);

}  // namespace qv
