#pragma once

#include <chrono>

#include "platform/clock.h"

namespace furrow {

// Real seconds from the steady clock.
class RealClock final : public Clock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace furrow
