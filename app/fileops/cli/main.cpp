// The qz program: runs one command line and exits with the accumulated exit code.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/build_tool_runner.h"
#include "cli/qz/run_command_lines.h"
#include "engine/loggers/visible_text.h"
#include "engine/results/exit_status.h"
#include "engine/results/tool_error.h"

int main(int argc, char** argv) {
    // Into a pipe or a file the result lines go out in large writes; a terminal keeps its lines.
    static char outBuffer[1 << 16];
    if (::isatty(STDOUT_FILENO) == 0) std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    const std::vector<std::string> args(argv + 1, argv + argc);
    qz::ExitStatus& status = qz::ExitStatus::process();
    const std::unique_ptr<qz::ToolRunner> runner = qz::buildToolRunner(args, status);
    std::optional<std::string> failure;
    try {
        runner->run(args);
    } catch (const qz::ToolError& e) {
        failure = qz::firstParagraph(e.text());
    } catch (const std::exception& e) {
        failure = e.what();  // a usage error: the message, a blank line and the usage
    } catch (...) {
        failure = "unknown error";
    }
    if (failure) {
        if (status.code() == 0) qz::setExitCode(1, status);
        qz::forEachLine(*failure, [&runner](std::string_view line) { runner->logger().errorLine(line); });
    }
    return status.code();
}
