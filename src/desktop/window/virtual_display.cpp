/*
 * Runs an Xvfb server as a child process and learns its display number through a pipe. The
 * constructor forks, the child turns into the server, and the parent blocks until a full line
 * arrives, then exports it as DISPLAY. A failure leaves a message in error_ instead of throwing,
 * and the destructor stops the child.
 */
#include "desktop/window/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace furrow {

namespace {
constexpr int kStartTimeoutMs = 10000;
}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error_ = "[display] no pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t parent = getpid();
    server_ = fork();
    if (server_ == 0) {
        // The server must not outlive a test that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl took effect sends no signal, so the child compares
        // against the id taken before the fork.
        if (getppid() != parent) {
            _exit(127);
        }
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // Kept open across exec: Xvfb writes its display number there once it accepts clients.
        const int fd = dup(ready[1]);
        const std::string fdText = std::to_string(fd);
        std::vector<const char*> args = {"Xvfb",         "-displayfd", fdText.c_str(), "-screen",  "0",
                                         screen.c_str(), "-nolisten",  "tcp",          "-noreset", nullptr};
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    // While the parent held this end open, a server that exits early would give no end of file,
    // and the wait would run to its timeout.
    close(ready[1]);
    if (server_ < 0) {
        close(ready[0]);
        error_ = "[display] cannot fork for Xvfb";
        return;
    }
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on until the newline; the timeout applies
    // to each poll, not to the whole wait.
    while (number.find('\n') == std::string::npos && poll(&wait, 1, kStartTimeoutMs) > 0) {
        char buffer[32];
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    // "99\n" gives end 2 and the name ":99"; a bare newline counts as a failure.
    if (const std::size_t end = number.find('\n'); end != std::string::npos && end > 0) {
        name_ = ":" + number.substr(0, end);
        setenv("DISPLAY", name_.c_str(), 1);
        return;
    }
    error_ = "[display] Xvfb did not start (is the xvfb package installed?)";
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    // Keeps the destructor from signalling a process id that has already been reaped.
    server_ = -1;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

}  // namespace furrow
