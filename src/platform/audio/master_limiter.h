#pragma once

namespace furrow {

// The last stage of the mix: a peak limiter that lets quiet mixes through untouched and turns loud
// ones down just enough that no sample goes past the ceiling. The attack is instant (the envelope
// jumps to every new peak) and the release is smooth, so a sum of many loud voices ducks for a
// moment instead of clipping. No look-ahead, so it adds no latency.
class MasterLimiter {
public:
    // 0.891 is -1 dB below full scale: headroom for the device's own conversion.
    static constexpr float kCeiling = 0.891f;
    static constexpr double kReleaseSeconds = 0.15;

    explicit MasterLimiter(int sampleRate);

    float Process(float sample);
    // 1 while nothing is limited; below 1 while a loud passage is turned down.
    float Gain() const;

private:
    float release_;
    float envelope_ = 0;
};

}  // namespace furrow
