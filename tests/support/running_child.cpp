/*
 * Forks a child that reports through a pipe while the parent goes on. The parent keeps the read
 * end, from which ReadLine takes whole lines, and Kill ends and reaps the child, at the latest
 * from the destructor.
 */
#include "support/running_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <stdexcept>

#include "support/child_process.h"

namespace furrow::test {

RunningChild::RunningChild(const std::function<int(int reportFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = fork();
    if (pid_ < 0) {
        close(fds[0]);
        close(fds[1]);
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        close(fds[0]);
        int code = 99;
        try {
            code = body(fds[1]);
        } catch (const std::exception& error) {
            WriteAll(fds[1], std::string("child threw: ") + error.what() + "\n");
        }
        _exit(code);
    }
    // With this copy open, ReadLine would never see the end of the pipe.
    close(fds[1]);
    reportFd_ = fds[0];
}

RunningChild::~RunningChild() {
    Kill();
    if (reportFd_ >= 0) {
        close(reportFd_);
    }
}

std::optional<std::string> RunningChild::ReadLine() {
    for (;;) {
        // One read may bring several lines or a part of one: after "a\nb", "a" is returned and "b"
        // waits for its newline.
        const std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t got = read(reportFd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

bool RunningChild::Kill() {
    if (pid_ <= 0) {
        return false;
    }
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the id may pass to another process, so a second Kill must not use it.
    pid_ = -1;
    // A child that had already exited keeps its own status despite the signal, which gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace furrow::test
