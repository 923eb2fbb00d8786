#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace furrow {

// Ticks of 100 ns: the resolution of seven fractional digits.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// "2026-12-22T21:05:09.1234567+01:00": the local wall time of the moment `utc` (ticks since
// 1970-01-01 UTC, so every date of the years 0001 to 9999 fits) with seven fractional digits and
// the offset.
std::string RoundTripText(std::chrono::sys_time<DateTimeTicks> utc, std::chrono::minutes utcOffset);

// A moment on the device's clock with the local offset from UTC in force at that moment.
struct LocalDateTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::minutes utcOffset{0};

    // The round-trip text of the moment (RoundTripText).
    std::string Iso8601() const;
};

}  // namespace furrow
