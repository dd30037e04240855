// The platform service that runs a program as a child process with an argument list, never
// through a command interpreter of its own, without blocking the event loop.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace qv {

// Lets the starter of a program end it early. The runner that starts the program attaches how it
// ends it; stop() ends the program at once, or as soon as it is started when it is not yet. The
// program then ends as crashed.
class ProgramStopper {
public:
    void stop()
    {
        m_stopped = true;
        if (m_end)
            m_end();
    }
    bool isStopped() const { return m_stopped; }
    // For runners: how to end the program now running; empty when none runs.
    void attach(std::function<void()> end)
    {
        m_end = std::move(end);
        if (m_stopped && m_end)
            m_end();
    }

private:
    std::function<void()> m_end;
    bool m_stopped = false;
};

struct ProgramRequest {
    QString program{};  // a path, or a name looked up in PATH
    QStringList arguments{};
    QString workingDirectory{};                        // empty: this process's
    std::optional<QProcessEnvironment> environment{};  // none: this process's
    // Windows only: when set, the program's command line after its name exactly as given, in place of
    // the quoted arguments (for programs such as cmd.exe that parse it their own way).
    QString windowsCommandLine{};
    std::shared_ptr<ProgramStopper> stopper{};  // none: the program runs to its end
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
