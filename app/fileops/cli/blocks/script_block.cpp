// One script block: expanding each line, moving the working directory, running the programs.
#include "cli/blocks/script_block.h"

#include <memory>

#include "cli/blocks/block_lines.h"
#include "cli/blocks/child_process.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/vars/text_scan.h"

namespace qz {

namespace {

// The directory a "cd" line moves to: its argument with "~" read as the home directory, relative
// to the block's current directory; the home directory without an argument.
std::string changedDirectory(const std::string& current, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return homeDirectory();
    const std::string target = expandHomePrefix(trimAscii(arguments.front()));
    return path::normalize(path::join(current, target));
}

}  // namespace

void runScriptBlock(const std::string& name, const std::vector<std::string>& lines, const ScriptRunContext& run,
                    const ScriptBlockOptions& options) {
    std::string workingDirectory = options.workingDirectory;
    for (const std::string& line : lines) {
        run.logger.detailLine("i, block:" + name + ", cmd:" + line);
        const std::vector<std::string> words =
            splitAtBlanks(expandVariables(std::string(trimAscii(line)), run.variables));
        const std::string program(trimAscii(words.front()));
        std::vector<std::string> arguments;
        std::string shown;
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::string argument(trimAscii(words[i]));
            if (argument.empty()) continue;
            if (options.expandPath) argument = expandHomePrefix(argument);
            shown += (shown.empty() ? "" : " ") + argument;
            arguments.push_back(std::move(argument));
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
                runChildProcess(program, arguments, {workingDirectory, run.variables, options.viaShell});
            run.logger.detailLine(std::string(result.exitCode == 0 ? "i" : "e") +
                                  ", exitcode:" + std::to_string(result.exitCode));
            if (result.exitCode == 0) {
                run.logger.write(result.standardOutput);
            } else {
                run.logger.errorLine(result.standardError);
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
