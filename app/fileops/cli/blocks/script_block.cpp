// One script block: expanding each line, moving the working directory, running the programs.
#include "cli/blocks/script_block.h"

#include <memory>
#include <optional>

#include "cli/blocks/block_lines.h"
#include "cli/blocks/child_process.h"
#include "engine/loggers/visible_text.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/text/text_scan.h"

namespace qz {

namespace {

// The directory a "cd" line moves to: its argument with "~" read as the home directory, relative
// to the block's current directory; the home directory without an argument.
std::string changedDirectory(const std::string& current, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return homeDirectory();
    const std::string target = expandHomePrefix(trimAscii(arguments.front()));
    return path::normalize(path::join(current, target));
}

// The word with a leading "~" or home prefix read as the home directory, which then stays one
// word like any other value from the file system; what follows it stays written text.
ExpandedWord withHomeExpanded(ExpandedWord word) {
    if (word.empty()) return word;
    ExpandedPiece& first = word.front();
    const std::optional<HomeExpansion> split = splitHomePrefix(first.text);
    if (!split) return word;
    if (first.oneWord) {
        first.text = std::string(split->home) + split->rest;
        return word;
    }
    if (split->rest.empty()) {
        word.erase(word.begin());
    } else {
        first.text = split->rest;
    }
    word.insert(word.begin(), {std::string(split->home), true});
    return word;
}

}  // namespace

void runScriptBlock(const std::string& name, const std::vector<std::string>& lines, const ScriptRunContext& run,
                    const ScriptBlockOptions& options) {
    std::string workingDirectory = options.workingDirectory;
    for (const std::string& line : lines) {
        run.logger.detailLine("i, block:" + name + ", cmd:" + line);
        const std::vector<ExpandedWord> words =
            splitExpandedWords(expandVariablePieces(trimAscii(line), run.variables, run.ownNames, now()));
        const std::string program(trimAscii(plainText(words.front())));
        std::vector<std::string> arguments;
        // Through the shell a value from the file system is quoted, so that it stays one word and
        // its characters stay plain text.
        const std::string shellProgram = shellText(words.front());
        std::vector<std::string> shellArguments;
        std::string shown;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const ExpandedWord word = options.expandPath ? withHomeExpanded(words[i]) : words[i];
            std::string argument(trimAscii(plainText(word)));
            if (argument.empty()) continue;
            shown += (shown.empty() ? "" : " ") + argument;
            arguments.push_back(std::move(argument));
            shellArguments.push_back(shellText(word));
        }
        const std::shared_ptr<ToolProgress> progress =
            run.logger.progress("i, block:" + name + ", run:" + program + " " + shown + " ");

        const std::string command = toLowerAscii(program);
        if (command == "cd") {
            workingDirectory = changedDirectory(workingDirectory, arguments);
            progress->finish();
            continue;
        }
        if (command == "set" || command == "export") {
            progress->finish();
            continue;
        }
        try {
            // A line of blanks, or one whose variables expand to nothing, has no program to start.
            if (program.empty()) throw ProcessStartError("empty command line: '" + line + "'");
            const ChildProcessResult result =
                options.viaShell
                    ? runChildProcess(shellProgram, shellArguments, {workingDirectory, run.variables, true})
                    : runChildProcess(program, arguments, {workingDirectory, run.variables, false});
            run.logger.detailLine(std::string(result.exitCode == 0 ? "i" : "e") +
                                  ", exitcode:" + std::to_string(result.exitCode));
            if (result.exitCode == 0) {
                run.logger.write(result.standardOutput);
            } else {
                forEachLine(result.standardError, [&run](std::string_view piece) { run.logger.errorLine(piece); });
                if (options.exitOnNonZero) {
                    run.exitStatus.set(1);
                    progress->finish();
                    return;
                }
            }
        } catch (const ProcessStartError& error) {
            run.logger.errorLine(error.what());
            if (run.errexit) {
                run.exitStatus.set(1);
                progress->finish();
                return;
            }
        } catch (...) {
            progress->finish();
            throw;
        }
        progress->finish();
    }
}

}  // namespace qz
