/*
 * Builds the start-up objects on appMain's stack, hands them to AppStart and turns its outcome
 * into the process's exit code. The argument list first gains the environment's defaults, and both
 * the given and the extended lists are logged and passed on. Every object lives until appMain
 * returns, so the event loop run at the end still has the logger, clock, timers and locator. An
 * exception out of start-up is logged, then reported on standard error with exit code 1.
 */
#include "app_main.h"

#include "core/base/clock.h"
#include "core/base/string_lists.h"
#include "core/base/uncaught.h"
#include "core/app_config/directory_provider.h"
#include "core/locator/service_locator.h"
#include "core/logger/app_logger.h"
#include "core/logger/uncaught_to_log.h"
#include "engine/platform/environment.h"
#include "shell/startup/app_start.h"
#include "shell/startup/env_arg.h"

#include <QApplication>

#include <cstdio>

namespace qv {

namespace {

#ifdef QV_APP_LOG_ENABLED
constexpr bool kLogEnabled = true;
#else
// The program's log records nothing; every call is still made.
constexpr bool kLogEnabled = false;
#endif

// Nothing would show a failure before the first page: the log records nothing in the program, and
// the window stays hidden. So it goes to standard error.
void reportStartupFailure(const QString& reason)
{
    std::fprintf(stderr, "quarvello: %s\n", reason.toUtf8().constData());
}

}  // namespace

int appMain(const QStringList& args, PlatformServices& services)
{
    const QStringList args2 = appendEnvArgDefaults(args);
    SystemClock clock;
    QtTimerFactory timers;
    AppLogger logger({.enabled = kLogEnabled}, clock);
    // UncaughtToLog is built right after the logger it writes to, so it is destroyed before that
    // logger.
    UncaughtToLog uncaught(logger);
    logger.debug(QStringLiteral("---main--- arguments:, ") + listText(args));
    logger.debug(QStringLiteral("---main--- args:, ") + listText(args2));
    logger.debug(QStringLiteral("---main---, EnvArg.action: "));
    logger.debug(QStringLiteral("---main---, EnvArg.source: "));

    StandardDirectoryProvider directories;
    ServiceLocator locator;
    AppStart start({logger, services, clock, timers, locator, directories, qz::processEnvironment(),
                    writeLineToStandardError, QCoreApplication::applicationFilePath()});
    StartOutcome outcome = StartOutcome::running;
    try {
        outcome = start.run(args, args2);
    } catch (...) {
        logger.handle(std::current_exception(), {}, QStringLiteral("Uncaught app exception"));
        reportStartupFailure(describeException(std::current_exception()));
        return 1;
    }
    // A handed-over start means another instance took the arguments, so this process ends without
    // running its own loop.
    if (outcome == StartOutcome::handedOver)
        return 0;
    if (outcome == StartOutcome::handOverFailed) {
        reportStartupFailure(QStringLiteral("another instance runs but could not be handed the arguments"));
        return 1;
    }
    return QApplication::exec();
}

}  // namespace qv
