#pragma once

#include <chrono>
#include <string>

namespace furrow {

// A moment on the device's clock with the local offset from UTC in force at that moment.
struct LocalDateTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::minutes utcOffset{0};

    // "2026-12-22T21:05:09.1234567+01:00": local wall time, seven fractional digits, the offset.
    std::string Iso8601() const;
};

}  // namespace furrow
