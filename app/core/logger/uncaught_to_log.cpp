#include "core/logger/uncaught_to_log.h"

#include "core/logger/app_logger.h"

namespace qv {

// Installs a sink that hands each escaped exception to the logger and keeps the replaced sink to
// put back on destruction.
UncaughtToLog::UncaughtToLog(AppLogger& logger)
{
    // The lambda holds the logger by reference, so the logger must outlive this object, whose
    // destructor removes the lambda.
    m_previous = setUncaughtSink([&logger](const QString& where, std::exception_ptr error) {
        logger.handle(error, where, QStringLiteral("Uncaught app exception"));
    });
}

UncaughtToLog::~UncaughtToLog()
{
    setUncaughtSink(std::move(m_previous));
}

}  // namespace qv
