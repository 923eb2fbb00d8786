/*
 * Starts the browser helper as a child process and reads the system's clock. Each successful start
 * adds to children_, and Poll removes those that have ended, without waiting for the rest.
 */
#include "platform/services/system_app_host.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

extern char** environ;

namespace furrow {

SystemAppHost::~SystemAppHost() {
    Poll();
}

std::optional<std::string> SystemAppHost::OpenInBrowser(const std::string& url) {
    Poll();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's chatter stays out of the game's output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    // The argument vector takes writable char pointers and must end in null, hence the two local
    // strings.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number, so the message uses result and not errno.
    if (result != 0) {
        return "cannot start xdg-open: " + std::string(std::strerror(result));
    }
    children_.push_back(child);
    return std::nullopt;
}

LocalDateTime SystemAppHost::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff counts seconds east of UTC: 3600 becomes 60 minutes.
    return {now, std::chrono::minutes(local.tm_gmtoff / 60)};
}

void SystemAppHost::Poll() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        // WNOHANG makes waitpid return 0 for a running child, which stays listed. ECHILD means
        // there is no such child to wait for, so its entry goes too.
        const pid_t done = waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

}  // namespace furrow
