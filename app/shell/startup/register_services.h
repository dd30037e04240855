// The services every start registers before anything else: the cron scheduler and the job registry
// made on first use, the page cache for the whole run, a "secondary" page cache kept while it is
// held, and the quick actions' console buffer.
#pragma once

namespace qv {

class Clock;
class ProgramRunner;
class ServiceLocator;
class TimerFactory;

// The clock, timers and program runner must outlive the locator's instances.
void registerServices(ServiceLocator& locator, Clock& clock, TimerFactory& timers, ProgramRunner* programs);

}  // namespace qv
