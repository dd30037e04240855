// Routes the exceptions that escape the guard into the log as "Uncaught app exception" entries.
#pragma once

#include "core/base/uncaught.h"

namespace qv {

class AppLogger;

// While it lives, every escaped exception becomes one "Uncaught app exception" entry of `logger`
// (an exception entry, with the place it escaped from as its stack trace); the sink installed before
// comes back when it ends. `logger` must outlive it.
class UncaughtToLog {
public:
    explicit UncaughtToLog(AppLogger& logger);
    ~UncaughtToLog();
    UncaughtToLog(const UncaughtToLog&) = delete;
    UncaughtToLog& operator=(const UncaughtToLog&) = delete;

private:
    UncaughtSink m_previous;
};

}  // namespace qv
