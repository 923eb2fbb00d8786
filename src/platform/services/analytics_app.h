#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace furrow {

// The first analytics service's default application instance: what the service runs as once its
// dependencies are present.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
    std::filesystem::path folder;
};

// A place for an AnalyticsApp that one thread may fill while another reads it. Copies share the
// place, so a worker can fill it even after the component that made it is gone.
class AnalyticsAppHandle {
public:
    AnalyticsAppHandle() : slot_(std::make_shared<std::atomic<std::shared_ptr<const AnalyticsApp>>>()) {}

    void Set(std::shared_ptr<const AnalyticsApp> app) { slot_->store(std::move(app)); }
    // None until set.
    std::shared_ptr<const AnalyticsApp> Get() const { return slot_->load(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::shared_ptr<std::atomic<std::shared_ptr<const AnalyticsApp>>> slot_;
};

}  // namespace furrow
