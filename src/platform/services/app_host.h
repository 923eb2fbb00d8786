#pragma once

#include <optional>
#include <string>

#include "platform/services/local_date_time.h"

namespace furrow {

// The operating system calls behind App, so that tests can stand in for them and never start a
// browser. The system's own is SystemAppHost.
class AppHost {
public:
    virtual ~AppHost() = default;

    // Hands an already checked http(s) address to the system browser; the reason when that failed.
    virtual std::optional<std::string> OpenInBrowser(const std::string& url) = 0;
    virtual LocalDateTime Now() const = 0;
    // Called once a frame: collects finished helper processes.
    virtual void Poll() {}
};

}  // namespace furrow
