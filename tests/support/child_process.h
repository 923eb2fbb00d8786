#pragma once

#include <functional>
#include <string>

namespace furrow::test {

// What a forked child reported: its exit status and everything it wrote to its report pipe.
struct ChildResult {
    bool exited = false;
    int exitCode = -1;
    std::string report;
};

// Runs `body` in a forked child and waits for it. The child writes what the test should check to
// the file descriptor it is given, and its return value becomes the exit code; it leaves with
// _exit, so nothing of the parent (test framework, static objects) runs twice.
ChildResult RunInChild(const std::function<int(int reportFd)>& body);

// Writes all of `text` to `fd`, retrying short writes.
void WriteAll(int fd, const std::string& text);

}  // namespace furrow::test
