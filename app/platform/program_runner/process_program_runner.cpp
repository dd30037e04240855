// QProcess-based program runner.
//
// Windows: QProcess quotes the argument list by the rules of the C runtime's command-line parser,
// which programs built with it read back unchanged; a console program started from the GUI would
// open a console window of its own, so the child is created without one (CREATE_NO_WINDOW). The
// null device for standard input and the environment work the same on both systems.
#include "platform/program_runner/process_program_runner.h"

#include "core/base/uncaught.h"

#include <QPointer>
#include <QProcess>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qv {

ProcessProgramRunner::ProcessProgramRunner(QObject* parent) : QObject(parent) {}

ProcessProgramRunner::~ProcessProgramRunner()
{
    // The programs still running end with the runner, without calling back.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(5000);
    }
}

void ProcessProgramRunner::start(const ProgramRequest& request, ProgramFinished finished)
{
    auto* process = new QProcess(this);
    process->setProgram(request.program);
    process->setArguments(request.arguments);
    if (!request.workingDirectory.isEmpty())
        process->setWorkingDirectory(request.workingDirectory);
    if (request.environment)
        process->setProcessEnvironment(*request.environment);
    process->setStandardInputFile(QProcess::nullDevice());
#ifdef _WIN32
    if (!request.windowsCommandLine.isEmpty())
        process->setNativeArguments(request.windowsCommandLine);
    process->setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_NO_WINDOW; });
#endif
    auto done = std::make_shared<ProgramFinished>(std::move(finished));
    connect(process, &QProcess::errorOccurred, this, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;  // the other errors are followed by finished()
        ProgramResult result;
        result.startError = process->errorString();
        process->deleteLater();
        guarded("program runner", [&] { (*done)(result); });
    });
    connect(process, &QProcess::finished, this, [process, done](int exitCode, QProcess::ExitStatus status) {
        ProgramResult result;
        result.started = true;
        result.crashed = status == QProcess::CrashExit;
        result.exitCode = result.crashed ? -1 : exitCode;
        result.standardOutput = process->readAllStandardOutput();
        result.standardError = process->readAllStandardError();
        process->deleteLater();
        guarded("program runner", [&] { (*done)(result); });
    });
    process->start();
    // A stop after the process is gone reaches nothing.
    if (request.stopper) {
        request.stopper->attach([process = QPointer<QProcess>(process)] {
            if (process)
                process->kill();
        });
    }
}

}  // namespace qv
