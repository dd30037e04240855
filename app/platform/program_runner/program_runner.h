// The platform service that runs a program as a child process with an argument list, never
// through a command interpreter of its own, without blocking the event loop.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv {

struct ProgramRequest {
    QString program{};  // a path, or a name looked up in PATH
    QStringList arguments{};
    QString workingDirectory{};                      // empty: this process's
    std::optional<QProcessEnvironment> environment{};  // none: this process's
    // Windows only: when set, the program's command line after its name exactly as given, in place of
    // the quoted arguments (for programs such as cmd.exe that parse it their own way).
    QString windowsCommandLine{};
};

struct ProgramResult {
    bool started = false;
    QString startError{};  // why it could not be started
    bool crashed = false;  // ended by a signal; exitCode is then -1
    int exitCode = 0;
    QByteArray standardOutput{};
    QByteArray standardError{};
};

using ProgramFinished = std::function<void(const ProgramResult& result)>;

class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;

    // Starts the program with an empty standard input. `finished` is called once, from the event
    // loop of the calling thread, when the program has ended or could not be started; never after
    // the runner is gone (it ends the programs still running).
    virtual void start(const ProgramRequest& request, ProgramFinished finished) = 0;
};

}  // namespace qv
