// Fuzzes the qz runner: argument lists (words separated by NUL bytes) parsed and run with every
// command but execute and shell (which run programs by design) against a small tree in a scratch
// directory. No word can name anything outside it: words holding "/", "\", "..", "$", "%" or "!"
// are refused (so neither paths, variables, nor YAML escapes and tags can lead out), the home
// directory is the tree itself, and the runner sees no other environment. Besides not crashing:
// a failure is a ToolError, a UsageError or an argument error, and a sentinel beside the tree is
// never touched.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/args/usage_error.h"
#include "cli/commands/build_tool_runner.h"
#include "engine/loggers/sink_logger.h"
#include "engine/results/tool_error.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

bool acceptable(const std::string& word) {
    if (word == "execute" || word == "shell") return false;
    if (word.find("..") != std::string::npos) return false;
    return word.find_first_of("/\\$%!") == std::string::npos;
}

void put(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
        fail("cannot write " + path);
    }
    ::close(fd);
}

// The tree a run works on, and the sentinel beside it.
std::string makeTree(const std::string& scratch) {
    const std::string work = scratch + "/work";
    put(work + "/a.txt", "alpha\nbeta\n");
    put(work + "/b.log", "alpha\n");
    put(work + "/sub/c.txt", "alpha\n");
    put(work + "/sub/deep/d.md", "# title\nalpha beta\n");
    put(work + "/sub/e.bin", std::string(300, '\x01'));
    put(scratch + "/outside/keep.txt", "keep\n");
    return work;
}

void checkOutside(const std::string& scratch) {
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch + "/outside")) {
        ++entries;
        if (entry.path().filename() != "keep.txt") fail("a run wrote beside its tree: " + entry.path().string());
    }
    std::string content;
    char buffer[64];
    const int fd = ::open((scratch + "/outside/keep.txt").c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<std::size_t>(n));
    if (fd >= 0) ::close(fd);
    if (entries != 1 || content != "keep\n") fail("a run changed the sentinel beside its tree");
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        const std::string name = entry.path().filename();
        if (name != "work" && name != "outside") fail("a run wrote beside its tree: " + name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args =
        fuzz::splitAll(std::string_view(reinterpret_cast<const char*>(data), size), '\0');
    for (const std::string& word : args) {
        if (!acceptable(word)) return 0;
    }
    // The fuzzer writes its findings relative to where it was started.
    static const std::string home = std::filesystem::current_path().string();
    const std::string& scratch = fuzz::freshScratchDirectory();
    const std::string work = makeTree(scratch);
    if (::chdir(work.c_str()) != 0) fail("cannot enter " + work);

    ExitStatus exitStatus;
    const std::unique_ptr<ToolRunner> runner = buildToolRunner(args, exitStatus);
    ConsoleBufferLogger logger;
    runner->setLogger(logger);
    runner->setEnvironment({{"HOME", work}});
    try {
        runner->run(args);
    } catch (const ToolError&) {
    } catch (const UsageError&) {
    } catch (const ArgumentError&) {
    }
    if (::chdir(home.c_str()) != 0) fail("cannot go back to " + home);
    checkOutside(scratch);
    return 0;
}
