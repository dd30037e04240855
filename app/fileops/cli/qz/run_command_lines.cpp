// In-process runs of qz command lines.
#include "cli/qz/run_command_lines.h"

#include "cli/args/usage_error.h"
#include "cli/commands/build_tool_runner.h"
#include "engine/results/tool_error.h"
#include "engine/vars/expand_variables.h"

namespace qz {
namespace {

// Runs one line's words; returns the error's whole text, or none when the run succeeded.
std::optional<std::string> runWords(const std::vector<std::string>& words, ToolLogger& logger, ExitStatus& exitStatus,
                                    const VariableMap& environment) {
    try {
        // The empty check must come first because words.begin() + 1 on an empty vector would be
        // out of range.
        if (words.empty()) throw ToolError("err: empty command line");
        // A new runner is built for each line; it starts with no arguments and gets the caller's
        // logger and environment before it runs.
        std::unique_ptr<ToolRunner> runner = buildToolRunner({}, exitStatus);
        runner->setLogger(logger);
        runner->setEnvironment(environment);
        // The first word is dropped, so the runner sees only the command and its arguments.
        runner->run(std::vector<std::string>(words.begin() + 1, words.end()));
        return std::nullopt;
    } catch (const ToolError& e) {
        // The whole text is returned: the caller logs only its first paragraph, but onError
        // receives all of it.
        return e.text();
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

}  // namespace

void runCommandLines(const std::vector<std::string>& lines, const VariableMap& variables, ToolLogger& logger,
                     bool errexit, const CommandLineCallbacks& callbacks, ExitStatus& exitStatus,
                     const std::set<std::string, std::less<>>* ownNames, const VariableMap& environment) {
    // The set is copied from ownNames when it is given; otherwise it is built from the names of
    // every variable in the map.
    const std::set<std::string, std::less<>> names =
        ownNames != nullptr ? *ownNames : namesOf({variables.begin(), variables.end()});
    bool stop = false;
    for (const std::string& line : lines) {
        // The errexit stop is checked at the top of the loop, so the failing line still reaches
        // onDone before the loop ends.
        if (stop) break;
        if (callbacks.onLine) callbacks.onLine(line);
        logger.detailLine("i, cmd: " + line);
        // now() is read again for each line during expansion.
        const std::vector<ExpandedPiece> pieces = expandVariablePieces(line, variables, names, now());
        const std::shared_ptr<ToolProgress> progress = logger.progress("i, run: " + plainText(pieces));
        const std::optional<std::string> error = runWords(splitCommandLine(pieces), logger, exitStatus, environment);
        if (progress) progress->finish();  // stops a console spinner; writes nothing
        if (error) {
            if (errexit) stop = true;
            // Exit code 1 is set only when the code is still 0, so a code set earlier, such as 127
            // from an input check, is kept.
            if (exitStatus.code() == 0) setExitCode(1, exitStatus);
            logger.errorLine(firstParagraph(*error));
            if (callbacks.onError) callbacks.onError(*error);
        }
        if (callbacks.onDone) callbacks.onDone();
    }
}

void setExitCode(int code, ExitStatus& exitStatus) { exitStatus.set(code); }

}  // namespace qz
