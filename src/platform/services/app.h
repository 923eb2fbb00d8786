#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/engine_system.h"
#include "platform/services/app_host.h"
#include "platform/services/local_date_time.h"

namespace furrow {

class Log;

// How long the screen may stay on without input.
enum class SleepTimeout { SystemSetting, NeverSleep };

// The application's own services for the game: quitting, the system browser, the screen's sleep
// timeout, the local date and time, random whole numbers and the debug log. The desktop backend
// reads QuitRequested and the sleep timeout each frame; the OS calls go through an AppHost.
class App : public EngineSystem {
public:
    // `seed` fixes the random numbers (tests, recorded runs); none draws one from the system.
    App(Log& log, std::unique_ptr<AppHost> host, std::optional<std::uint32_t> seed = std::nullopt);

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Opens `url` in the system browser. Only absolute http and https addresses without spaces or
    // control characters are passed on; anything else is refused and logged. False when refused
    // or when the browser could not be started.
    bool OpenUrl(std::string_view url);
    static bool IsWebAddress(std::string_view url);

    void SetSleepTimeout(SleepTimeout timeout) { sleepTimeout_ = timeout; }
    SleepTimeout GetSleepTimeout() const { return sleepTimeout_; }

    LocalDateTime Now() const { return host_->Now(); }

    // A whole number in minInclusive .. maxExclusive - 1; minInclusive when the range is empty.
    int RandomRange(int minInclusive, int maxExclusive);
    // A recorded run draws a seed of its own and starts the random numbers from it; its replay
    // starts them from the same seed.
    std::uint32_t DrawSeed() { return static_cast<std::uint32_t>(random_()); }
    void Reseed(std::uint32_t seed) { random_.seed(seed); }

    Log& DebugLog() { return log_; }

    void EndOfFrame() override { host_->Poll(); }

private:
    Log& log_;
    std::unique_ptr<AppHost> host_;
    std::mt19937 random_;
    SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
    bool quitRequested_ = false;
};

}  // namespace furrow
