#pragma once

#include "platform/clock.h"

namespace furrow {

// Seconds that pass only when told to.
class ManualClock final : public Clock {
public:
    double Seconds() const override { return seconds_; }
    void Advance(double seconds) { seconds_ += seconds; }

private:
    double seconds_ = 0;
};

}  // namespace furrow
