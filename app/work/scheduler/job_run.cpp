// Job runs.
#include "work/scheduler/job_run.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <stdexcept>
#include <utility>

#include "cli/qz/run_command_lines.h"
#include "core/base/uncaught.h"
#include "engine/desktop/run_environment.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/results/text_form.h"
#include "engine/results/tool_error.h"
#include "work/scheduler/job_checks.h"
#include "work/scheduler/job_log.h"
#include "work/scheduler/script_lines.h"

namespace qv {

using namespace std::chrono_literals;

// Problems throw rather than being logged. When the previous run is still going, this firing is
// skipped and noted in its log, unless the previous run is past its limit, in which case it is
// ended and the new run starts.
void CronJob::run(const JobRunServices& services)
{
    if (!m_problems.empty())
        throw qz::ArgumentError("cron.run", "validator:", m_problems);
    if (!runsOnSchedule())
        return;
    if (m_running) {
        const std::shared_ptr<JobRun> active = m_activeRun.lock();
        // The limit ends a run at the latest when the next due time comes.
        if (!active || !active->isPastItsLimit()) {
            if (active)
                active->noteSkipped();
            return;
        }
        active->endForLimit();
    }
    closeLog();
    // m_pausedRun owns the new run during its one-second pause; m_activeRun only watches it, so
    // after the pause the run lives on only through the work it hands off.
    m_pausedRun = std::make_shared<JobRun>(shared_from_this(), services);
    m_activeRun = m_pausedRun;
    m_running = true;
    m_pausedRun->start();
}

JobRun::JobRun(std::shared_ptr<CronJob> job, const JobRunServices& services)
    : m_job(std::move(job)), m_services(services)
{
    if (services.environment == nullptr)
        throw std::invalid_argument("a job run needs the environment it sees");
}

// The timer's callback holds only a weak pointer and posts the step to the application's event
// loop as a queued call; a run gone by then is skipped. The run keeps the returned timer.
std::unique_ptr<Timer> JobRun::stepAfter(std::chrono::milliseconds wait, void (JobRun::*step)())
{
    std::unique_ptr<Timer> timer = m_services.timers->createTimer();
    // The run goes on from the event loop rather than inside the timer's callback, as it may end
    // there and take its timer with it.
    timer->setCallback([run = weak_from_this(), step] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [run, step] {
                if (const std::shared_ptr<JobRun> self = run.lock())
                    (self.get()->*step)();
            },
            Qt::QueuedConnection);
    });
    timer->start(wait, false);
    return timer;
}

void JobRun::start()
{
    // The deadline is taken on the elapsed clock, so setting the wall clock does not change a
    // run's limit; isPastItsLimit reads it directly, even before the limit timer's queued call has
    // come through.
    m_pause = stepAfter(1s, &JobRun::afterPause);
    m_deadline = m_services.clock->elapsed() + m_services.runLimit;
    m_limit = stepAfter(m_services.runLimit, &JobRun::endForLimit);
}

bool JobRun::isPastItsLimit() const
{
    return m_services.clock->elapsed() >= m_deadline;
}

// Runs once: the flag makes a second call, from the timer or from CronJob::run, do nothing.
// Deferred lines go before the limit line so the log keeps its order; dropping m_pausedRun makes a
// pending afterPause return early, and clearing m_running lets the next firing start.
void JobRun::endForLimit()
{
    if (m_ended)
        return;
    m_ended = true;
    m_limit->stop();
    if (m_log) {
        guarded("cron.run", [&] {
            writeDeferred();
            m_log->logger().errorLine("e, run.limit, " + timestamp().toStdString() + ", the run has not ended within " +
                                      std::to_string(m_services.runLimit.count()) + " s and is ended.");
        });
    }
    m_stopper->stop();
    if (m_job->m_pausedRun.get() == this)
        m_job->m_pausedRun.reset();
    m_job->m_running = false;
}

// Lines are held while commands write to the log from the pool thread, and written by
// writeDeferred once it is free.
void JobRun::noteSkipped()
{
    const std::string line = "e, run.skip, " + timestamp().toStdString() + ", the previous run has not ended.";
    if (m_logBusy)
        m_deferred.push_back(line);
    else
        m_log->logger().errorLine(line);
}

QString JobRun::timestamp() const
{
    // The local time in ISO form, cut at the fraction and with colons removed, serves as the log's
    // file stem: a time of 08:05:09.250 ends as 080509.
    QString text = m_services.clock->now().toLocalTime().toString(Qt::ISODate);
    if (const qsizetype point = text.indexOf(QLatin1Char('.')); point >= 0)
        text.truncate(point);
    return text.remove(QLatin1Char(':'));
}

void JobRun::afterPause()
{
    if (m_job->m_pausedRun.get() != this)
        return;  // dropped during its pause
    // The lock taken in stepAfter's queued call keeps the run alive until this returns.
    m_job->m_pausedRun.reset();
    try {
        // Any failure to open or write the log ends the run through finish, which reports it.
        startLogging();
    } catch (...) {
        finish(std::current_exception());
    }
}

// Header lines and any skip notes from the pause are written before the work starts; commands run
// first and scripts follow from commandsEnded.
void JobRun::startLogging()
{
    const std::string ts = timestamp().toStdString();
    openLog(ts);
    const qz::ConfigRecord& config = m_job->config();
    qz::ToolLogger& logger = m_log->logger();
    logger.writeLine("d, run.time, " + ts + ".");
    logger.writeLine("d, run.uri, " + m_job->uri().toStdString() + ".");
    logger.writeLine("d, run.name, " + config.name + ".");
    logger.writeLine("d, run.define, " + qz::mapText(config.define));
    writeDeferred();
    if (!config.commands.empty())
        return runCommands();
    runScripts();
}

void JobRun::openLog(const std::string& ts)
{
    // Named by the run's timestamp; the job keeps the log and its path as the last one.
    m_log = std::make_shared<JobLog>(jobLogDirectory(*m_job, *m_services.environment), ts);
    m_job->m_log = m_log;
    m_job->m_lastLogPath = QString::fromStdString(m_log->path().string());
}

void JobRun::runCommands()
{
    const qz::ConfigRecord& config = m_job->config();
    std::vector<std::string> shown;
    // Only the logged copy is masked; the runner gets the lines as written.
    for (const std::string& line : config.commands)
        shown.push_back(qz::maskPasswords(line));
    m_log->logger().writeLine("d, run.commands, " + qz::listText(shown));
    // Set before the hand-off, so skip notes from here on are deferred instead of written
    // alongside the pool thread.
    m_logBusy = true;
    // Everything the pool thread needs is captured by value, the run itself included, so the
    // thread reads no job state; its outcome is posted back to the event loop.
    QThreadPool::globalInstance()->start([self = shared_from_this(), lines = config.commands,
                                          variables = qz::runVariables(*m_services.environment, config),
                                          environment = qz::runEnvironment(*m_services.environment, config),
                                          ownNames = qz::namesOf(config.define), errexit = config.errexit, log = m_log,
                                          exitStatus = m_exitStatus] {
        std::exception_ptr failure;
        try {
            qz::runCommandLines(lines, variables, log->logger(), errexit, {}, *exitStatus, &ownNames, environment);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, failure] { self->commandsEnded(failure); }, Qt::QueuedConnection);
    });
}

void JobRun::commandsEnded(std::exception_ptr failure)
{
    // A run already ended by its limit drops the result of its commands.
    if (m_ended)
        return;
    if (failure)
        return finish(failure);
    try {
        // Clears the busy flag and flushes skip notes held while commands ran, before the scripts
        // log anything.
        writeDeferred();
        runScripts();
    } catch (...) {
        finish(std::current_exception());
    }
}

void JobRun::runScripts()
{
    const qz::ConfigRecord& config = m_job->config();
    // Without scripts the run ends here, right after the commands or at once.
    if (config.scripts.empty())
        return finish(nullptr);
    // The job's own define HOME, when it has one, is its runs' home.
    const qz::VariableMap environment = qz::runEnvironment(*m_services.environment, config);
    const std::string workdir = qz::homeDirectory(environment);
    m_log->logger().writeLine("d, run.scripts, " + qz::listText(config.scripts));
    m_log->logger().writeLine("d, run.workdir, " + workdir);
    ScriptLines scripts;
    scripts.lines = config.scripts;
    scripts.variables = qz::runVariables(*m_services.environment, config);
    scripts.ownNames = qz::namesOf(config.define);
    scripts.environment = environment;
    scripts.logger = &m_log->logger();
    scripts.errexit = config.errexit;
    scripts.workingDirectory = QString::fromStdString(workdir);
    // Scripts share the exit status object the commands updated.
    scripts.exitStatus = m_exitStatus.get();
    scripts.stopper = m_stopper;
    // The completion callback holds the run, keeping it alive until the scripts end.
    runScriptLines(*m_services.programs, std::move(scripts),
                   [self = shared_from_this()](std::exception_ptr failure) { self->finish(failure); });
}

void JobRun::writeDeferred()
{
    // The exchange empties the list before writing, so no line is written twice.
    m_logBusy = false;
    for (const std::string& line : std::exchange(m_deferred, {}))
        m_log->logger().errorLine(line);
}

void JobRun::finish(std::exception_ptr failure)
{
    if (m_log && !m_deferred.empty())
        guarded("cron.run", [&] { writeDeferred(); });
    // Stopping the limit timer keeps a finished run from being ended for its limit later.
    if (m_limit)
        m_limit->stop();
    // A run ended for its limit may have a successor by now.
    if (!std::exchange(m_ended, true))
        m_job->m_running = false;
    if (failure)
        reportUncaught("cron.run", failure);
}

}  // namespace qv
