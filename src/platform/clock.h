#pragma once

namespace furrow {

// A source of real seconds for the frame loop. The game runs on RealClock; tests and headless runs
// use ManualClock so that every run is deterministic and faster than real time.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start, never decreasing.
    virtual double Seconds() const = 0;
};

}  // namespace furrow
