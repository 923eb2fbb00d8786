#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/services/app_host.h"

namespace furrow {

// The desktop's AppHost: the browser through xdg-open, started directly with an argument vector
// (no shell sees the address), and the clock and time zone of the system.
class SystemAppHost : public AppHost {
public:
    SystemAppHost() = default;
    ~SystemAppHost() override;
    SystemAppHost(const SystemAppHost&) = delete;
    SystemAppHost& operator=(const SystemAppHost&) = delete;

    std::optional<std::string> OpenInBrowser(const std::string& url) override;
    LocalDateTime Now() const override;
    void Poll() override;

private:
    // Started helpers not yet reaped; xdg-open returns as soon as the browser has the address.
    std::vector<pid_t> children_;
};

}  // namespace furrow
