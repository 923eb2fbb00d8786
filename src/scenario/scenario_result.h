#pragma once

#include <cstdint>

namespace furrow {

// How a script run ended, as the command line reports it.
struct ScenarioResult {
    static constexpr int kAllHeld = 0;
    static constexpr int kFailed = 1;
    static constexpr int kDoesNotParse = 2;

    int exitCode = kAllHeld;
    int steps = 0;
    int failedSteps = 0;
    std::int64_t frames = 0;
};

}  // namespace furrow
