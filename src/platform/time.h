#pragma once

#include <cstdint>

namespace furrow {

// The engine's clocks for the current frame. Scaled time follows `timeScale` (1 normal, 0 paused,
// 0.3 slow motion); unscaled ("real") time ignores it. Both only advance in Engine::Tick.
struct Time {
    // Fixed physics step in seconds of scaled time. The time scale changes how many steps run in a
    // frame, never their size.
    static constexpr double fixedDeltaTime = 0.02;
    // Longest real frame step in seconds; a longer stall (a debugger, a slow load) is cut to this.
    static constexpr double maximumDeltaTime = 1.0 / 3.0;

    float timeScale = 1.0f;
    // Seconds of this frame, scaled and real.
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    // Seconds since the engine started, scaled and real.
    double time = 0;
    double unscaledTime = 0;
    // Frames ticked so far; the first Tick is frame 1.
    std::int64_t frameCount = 0;
};

}  // namespace furrow
