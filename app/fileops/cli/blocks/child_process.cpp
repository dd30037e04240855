// Child processes through posix_spawn, with both output pipes drained together so that a child
// that fills one pipe while we wait on the other cannot stall.
#include "cli/blocks/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qz {

namespace {

// Owns one descriptor and closes it when destroyed or reset; -1 means none. Moving hands the
// descriptor over and leaves -1 behind, so it is closed once. The user-declared moves make it
// move-only.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    int get() const { return m_fd; }
    void reset() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

struct Pipe {
    Fd read;
    Fd write;
};

Pipe makePipe() {
    int fds[2];
    // O_CLOEXEC keeps both ends out of the child; only the copies that dup2 puts on standard
    // output and standard error stay open there. Failure throws ProcessStartError with the errno
    // text.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw ProcessStartError(std::string("cannot make a pipe: ") + std::strerror(errno));
    return {Fd(fds[0]), Fd(fds[1])};
}

// Pairs init with destroy for the file actions; copying is deleted so that destroy runs once.
class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&m_actions); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Reads both pipes until both are closed.
void drain(int out, int err, std::string& standardOutput, std::string& standardError) {
    // A closed stream gets fd -1, which poll ignores, so waiting continues on the other one. The
    // timeout of -1 waits without limit.
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* sinks[2] = {&standardOutput, &standardError};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            // A poll error other than EINTR stops reading and keeps what was read so far.
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ChildProcessResult runChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                   const ChildProcessOptions& options) {
    // Told apart from a missing program, which fails the start with the same error code.
    struct stat directory {};
    if (!options.workingDirectory.empty() &&
        (::stat(options.workingDirectory.c_str(), &directory) != 0 || !S_ISDIR(directory.st_mode))) {
        throw ProcessStartError("cannot start " + program + ": the working directory " + options.workingDirectory +
                                " does not exist");
    }
    std::vector<std::string> argv;
    // Arguments are joined with single blanks as given. The shell splits them again, so any
    // quoting must already be in them.
    if (options.viaShell) {
        std::string commandLine = program;
        for (const auto& argument : arguments) commandLine += ' ' + argument;
        argv = {"/bin/sh", "-c", commandLine};
    } else {
        argv.push_back(program);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
    }
    // These point into the strings of argv, which must stay unchanged until the spawn. The
    // trailing null ends the list as exec requires.
    std::vector<char*> argPointers;
    for (auto& argument : argv) argPointers.push_back(argument.data());
    argPointers.push_back(nullptr);

    // The child's environment is built only from options.environment.
    std::vector<std::string> environment;
    for (const auto& [name, value] : options.environment) environment.push_back(name + "=" + value);
    std::vector<char*> envPointers;
    for (auto& entry : environment) envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);

    Pipe out = makePipe();
    Pipe err = makePipe();
    SpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), out.write.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(actions.get(), err.write.get(), STDERR_FILENO);
    if (!options.workingDirectory.empty()) {
        ::posix_spawn_file_actions_addchdir_np(actions.get(), options.workingDirectory.c_str());
    }

    pid_t pid = 0;
    // A program containing "/", or the shell path, is started as given; any other name is searched
    // for in PATH by posix_spawnp.
    const int spawned =
        options.viaShell || program.find('/') != std::string::npos
            ? ::posix_spawn(&pid, argv[0].c_str(), actions.get(), nullptr, argPointers.data(), envPointers.data())
            : ::posix_spawnp(&pid, argv[0].c_str(), actions.get(), nullptr, argPointers.data(), envPointers.data());
    // posix_spawn returns the error number instead of setting errno.
    if (spawned != 0) throw ProcessStartError("cannot start " + program + ": " + std::strerror(spawned));
    // Our write ends must be closed before draining. While they are open the pipes never reach end
    // of file, and drain would wait forever after the child ends.
    out.write.reset();
    err.write.reset();

    ChildProcessResult result;
    drain(out.read.get(), err.read.get(), result.standardOutput, result.standardError);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal exit gives its code, and a child killed by signal 9 gives 137. Any other status
    // gives 1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
    return result;
}

}  // namespace qz
