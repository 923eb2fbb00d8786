/*
 * Runs a function in a forked child and gathers its report through a pipe. The parent reads to the
 * end of the pipe before it waits for the child; the other way round, a report larger than the
 * pipe holds would leave both waiting for each other.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace furrow::test {

void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = write(fd, text.data() + written, text.size() - written);
        // A signal interrupted the call before anything was written, so the same part is tried
        // again.
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            return;
        }
        written += static_cast<std::size_t>(result);
    }
}

ChildResult RunInChild(const std::function<int(int reportFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        close(fds[0]);
        // Stays the exit code when the body throws, which also puts the message into the report.
        int code = 99;
        try {
            code = body(fds[1]);
        } catch (const std::exception& error) {
            WriteAll(fds[1], std::string("child threw: ") + error.what());
        }
        close(fds[1]);
        _exit(code);
    }
    // The parent's copy of the write end would keep the pipe open and the loop below from ever
    // ending.
    close(fds[1]);
    ChildResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        result.report.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace furrow::test
