#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace furrow::test {

// A forked child that runs `body` while the test reads what it reports and may kill it at any
// moment. The child leaves with _exit, so nothing of the parent (test framework, static objects)
// runs twice; a child still running when the object dies is killed and reaped.
class RunningChild {
public:
    // `body` gets the write end of the report pipe; its return value becomes the exit code.
    explicit RunningChild(const std::function<int(int reportFd)>& body);
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    // The next line the child reported (without its '\n'); nullopt once the pipe is closed.
    std::optional<std::string> ReadLine();
    // Kills with SIGKILL and reaps; true when the signal is what ended the child (it had not
    // exited by itself before).
    bool Kill();

private:
    pid_t pid_ = -1;
    int reportFd_ = -1;
    std::string buffered_;
};

}  // namespace furrow::test
