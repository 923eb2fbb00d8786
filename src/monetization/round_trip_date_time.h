#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/local_date_time.h"

namespace furrow {

// A local date and time as the round-trip text writes it: "2026-12-22T23:10:00.0000000+01:00",
// the local wall time with seven fractional digits and the offset from UTC in force. The moment is
// kept in ticks since 1970-01-01 UTC, which holds every date of the years 0001 to 9999 and the sums
// the reward clock makes of them without overflow.
class RoundTripDateTime {
public:
    std::chrono::sys_time<DateTimeTicks> utc{};
    std::chrono::minutes utcOffset{0};

    static RoundTripDateTime From(const LocalDateTime& local);
    // 0001-01-01T00:00:00.0000000+00:00.
    static RoundTripDateTime Min();
    // Exactly the round-trip form: every digit present, a real calendar date, hours 00 to 23, an
    // offset of at most 14 hours. Anything else (an empty text, "Z", other separators, trailing
    // characters) is nullopt.
    static std::optional<RoundTripDateTime> Parse(std::string_view text);

    std::string Text() const { return RoundTripText(utc, utcOffset); }

    RoundTripDateTime operator+(DateTimeTicks span) const { return {utc + span, utcOffset}; }
    // The time between the two moments, whatever their offsets.
    DateTimeTicks operator-(const RoundTripDateTime& earlier) const { return utc - earlier.utc; }
};

}  // namespace furrow
