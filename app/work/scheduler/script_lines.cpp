// Running script lines one after another.
#include "work/scheduler/script_lines.h"

#include <memory>
#include <stdexcept>

#include "cli/blocks/block_lines.h"
#include "cli/qz/run_command_lines.h"
#include "engine/loggers/visible_text.h"
#include "work/command_text/option_parts.h"
#include "work/scheduler/system_shell.h"

namespace qv {

namespace {

// This drops one trailing "\n" and then one "\r", so "x\r\n" and "x\n" both become "x". Line
// breaks inside the text stay and are split later by forEachLine.
std::string withoutFinalLineBreak(const QByteArray& output)
{
    std::string text = output.toStdString();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

// The lines are walked by index, one child process at a time. The runner's callback holds a
// shared_ptr to this object, and between lines that callback is what keeps the run alive.
class ScriptLinesRun final : public std::enable_shared_from_this<ScriptLinesRun> {
public:
    ScriptLinesRun(ProgramRunner& runner, ScriptLines run, ScriptLinesFinished finished)
        : m_runner(runner), m_run(std::move(run)), m_finished(std::move(finished))
    {
    }

    void next()
    {
        // Past the last line the run ends with no failure. An empty list ends at once.
        if (m_index >= m_run.lines.size())
            return end(nullptr);
        // The index moves before the line starts, so the next call takes the following line. A
        // throw while the line is prepared, such as a logger that cannot write, ends the run
        // through failed().
        try {
            startLine(m_run.lines[m_index++]);
        } catch (...) {
            failed(std::current_exception());
        }
    }

private:
    qz::ToolLogger& logger() { return *m_run.logger; }
    // Program output and error texts are lines of their own, each shown by the line rule.
    void writeEach(std::string_view text, void (qz::ToolLogger::*write)(std::string_view))
    {
        qz::forEachLine(text, [&](std::string_view line) { (logger().*write)(line); });
    }
    qz::ExitStatus& exitStatus() { return *m_run.exitStatus; }

    void startLine(const std::string& line)
    {
        if (m_run.callbacks.onLine)
            m_run.callbacks.onLine(line);
        logger().detailLine("i, cmd:" + line);
        // Expansion gets the variables, the define names and the current time. The names in
        // ownNames decide which values may later be split into several words.
        const std::vector<qz::ExpandedPiece> expanded =
            qz::expandVariablePieces(line, m_run.variables, m_run.ownNames, qz::now());
        logger().progress("i, run:" + qz::plainText(expanded));
        std::vector<std::string> words;
        for (const qz::ExpandedWord& word : qz::splitExpandedWords(expanded))
            words.push_back(qz::plainText(word));
        const std::string program = words.front();
        words.erase(words.begin());
        // The shell request quotes each word. The directory, the stopper and the environment are
        // then set on the request.
        ProgramRequest request = systemShellRequest(program, words);
        request.workingDirectory = m_run.workingDirectory;
        request.stopper = m_run.stopper;
        // A default QProcessEnvironment starts empty, so the request carries only the entries of
        // m_run.environment.
        QProcessEnvironment environment;
        for (const auto& [name, value] : m_run.environment)
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        request.environment = environment;
        // The command is kept as plain text for the error message, with the words joined by blanks
        // and not quoted.
        const std::string command = program + ' ' + joinedTexts(words, " ");
        // The callback may run after start returns. Catching there sends a throwing logger into
        // failed(), so the exception does not reach the runner.
        m_runner.start(request, [self = shared_from_this(), command](const ProgramResult& result) {
            try {
                self->lineEnded(result, command);
            } catch (...) {
                self->failed(std::current_exception());
            }
        });
    }

    void lineEnded(const ProgramResult& result, const std::string& command)
    {
        // For a program that never started, the error goes to onError and the logger. errexit then
        // decides whether exit code 1 is set and the lines stop, or whether the next line runs.
        if (!result.started) {
            const std::string error =
                "ProcessException: " + result.startError.toStdString() + "\n  Command: " + command;
            if (m_run.callbacks.onError)
                m_run.callbacks.onError(error);
            writeEach(error, &qz::ToolLogger::errorLine);
            if (m_run.errexit) {
                qz::setExitCode(1, exitStatus());
                return done(true);
            }
            return done(false);
        }
        logger().detailLine((result.exitCode == 0 ? "i" : "e") + std::string(", exitcode:") +
                            std::to_string(result.exitCode));
        // Exit code 0 logs standard output and moves on. Any other code logs standard error,
        // records 1 and stops, whatever errexit says.
        if (result.exitCode == 0) {
            writeEach(withoutFinalLineBreak(result.standardOutput), &qz::ToolLogger::writeLine);
            return done(false);
        }
        writeEach(withoutFinalLineBreak(result.standardError), &qz::ToolLogger::errorLine);
        qz::setExitCode(1, exitStatus());
        done(true);
    }

    // onDone fires once per line before the run either moves on or ends.
    void done(bool stop)
    {
        if (m_run.callbacks.onDone)
            m_run.callbacks.onDone();
        if (stop)
            return end(nullptr);
        next();
    }

    void failed(std::exception_ptr failure)
    {
        if (m_run.callbacks.onDone)
            m_run.callbacks.onDone();
        end(failure);
    }

    // Moving m_finished out leaves it empty, so the finished callback runs at most once even if
    // end is reached again.
    void end(std::exception_ptr failure)
    {
        if (ScriptLinesFinished finished = std::move(m_finished))
            finished(failure);
    }

    ProgramRunner& m_runner;
    ScriptLines m_run;
    ScriptLinesFinished m_finished;
    std::size_t m_index = 0;
};

}  // namespace

// The check comes before the run object is made, so a missing logger or exit status throws before
// any line starts.
void runScriptLines(ProgramRunner& runner, ScriptLines run, ScriptLinesFinished finished)
{
    if (run.logger == nullptr || run.exitStatus == nullptr)
        throw std::invalid_argument("script lines need a logger and an exit status");
    std::make_shared<ScriptLinesRun>(runner, std::move(run), std::move(finished))->next();
}

}  // namespace qv
