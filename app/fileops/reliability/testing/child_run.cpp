// Forked child runs with a deadline.
#include "reliability/testing/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace qz::testing {

namespace {

// Loops because write may accept only part of the text; an interrupted write is retried, and any
// other failure or zero-byte write stops silently with the rest unsent.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ChildRun runInChild(const std::function<std::string()>& body, std::chrono::milliseconds timeout,
                    std::optional<std::chrono::microseconds> killAfter) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of any program the body executes.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        int code = 0;
        std::string output;
        try {
            output = body();
        } catch (const std::exception& error) {
            output = std::string("exception: ") + error.what();
            code = 2;
        }
        // The output goes out only after the body returns, so a child killed mid-body sends
        // nothing.
        writeAll(fds[1], output);
        ::_exit(code);
    }
    ::close(fds[1]);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // A given killAfter replaces timeout as the deadline, counted on the steady clock from here.
    const auto deadline = start + (killAfter ? std::chrono::duration_cast<Clock::duration>(*killAfter)
                                             : std::chrono::duration_cast<Clock::duration>(timeout));
    ChildRun run;
    bool signalled = false;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        // Once the deadline passes the child is killed, reading stops and waitpid below reaps it.
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            signalled = true;
            break;
        }
        pollfd poller{fds[0], POLLIN, 0};
        // Splits the microseconds left into seconds and nanoseconds, e.g. 1,500,000 µs gives {1,
        // 500000000}.
        const timespec wait{static_cast<time_t>(left.count() / 1000000),
                            static_cast<long>(left.count() % 1000000) * 1000};
        const int ready = ::ppoll(&poller, 1, &wait, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        // A ppoll timeout (0) or failure loops back, so the next pass recomputes the time left and
        // kills once it reaches zero.
        if (ready <= 0) continue;
        // End of file arrives only because the parent closed its own write end above; with that
        // end open, read would keep blocking after the child exits.
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the child closed its end: it is exiting
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    // Retries through signal interruptions so the child is reaped before its status is read.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        run.end = ChildRun::End::exited;
        run.exitCode = WEXITSTATUS(status);
    } else {
        // A non-exit end counts as timedOut only when the deadline fired and no killAfter was
        // given; a requested kill, or death by any other signal, reads as killed.
        run.end = signalled && !killAfter ? ChildRun::End::timedOut : ChildRun::End::killed;
    }
    return run;
}

}  // namespace qz::testing
