#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/app_host.h"

namespace furrow {

// The operating system as a scripted run sees it: the local date and time follow the run's manual
// clock from a set start, and web addresses are noted instead of opened, so a run never starts a
// browser and always sees the same dates.
class ScenarioAppHost : public AppHost {
public:
    explicit ScenarioAppHost(std::function<LocalDateTime()> now) : now_(std::move(now)) {}

    std::optional<std::string> OpenInBrowser(const std::string& url) override;
    LocalDateTime Now() const override { return now_(); }

    const std::vector<std::string>& OpenedAddresses() const { return opened_; }

private:
    std::function<LocalDateTime()> now_;
    std::vector<std::string> opened_;
};

}  // namespace furrow
