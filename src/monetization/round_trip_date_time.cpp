/*
 * Turns device time and round-trip text into a UTC moment with its offset. Parse works in stages:
 * the shape is checked first, so that Digits can read fixed positions unchecked, then the ranges,
 * and only then is the moment computed.
 */
#include "monetization/round_trip_date_time.h"

namespace furrow {

namespace {

using namespace std::chrono;

// "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm"
constexpr std::string_view kPattern = "0000-00-00T00:00:00.0000000+00:00";
// Follows 10 characters of date, the "T", 8 of time, the point and 7 digits. It is the one
// position where two different characters are accepted.
constexpr std::size_t kOffsetSign = 27;
constexpr int kLargestOffsetMinutes = 14 * 60;

// The decimal number at text[first, first + count); every character was checked to be a digit.
std::int64_t Digits(std::string_view text, std::size_t first, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool MatchesPattern(std::string_view text) {
    if (text.size() != kPattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char expected = kPattern[i];
        const char found = text[i];
        if (i == kOffsetSign) {
            if (found != '+' && found != '-') {
                return false;
            }
        } else if (expected == '0' ? (found < '0' || found > '9') : found != expected) {
            return false;
        }
    }
    return true;
}

}  // namespace

RoundTripDateTime RoundTripDateTime::From(const LocalDateTime& local) {
    // Rounds down to a whole tick, also for moments before 1970, where a cast would round up
    // towards zero.
    return {sys_time<DateTimeTicks>(floor<DateTimeTicks>(local.utc.time_since_epoch())), local.utcOffset};
}

RoundTripDateTime RoundTripDateTime::Min() {
    return {sys_days(year{1} / January / 1), minutes(0)};
}

std::optional<RoundTripDateTime> RoundTripDateTime::Parse(std::string_view text) {
    if (!MatchesPattern(text)) {
        return std::nullopt;
    }
    const year_month_day date{year(static_cast<int>(Digits(text, 0, 4))),
                              month(static_cast<unsigned>(Digits(text, 5, 2))),
                              day(static_cast<unsigned>(Digits(text, 8, 2)))};
    const std::int64_t hour = Digits(text, 11, 2);
    const std::int64_t minute = Digits(text, 14, 2);
    const std::int64_t second = Digits(text, 17, 2);
    const std::int64_t offsetHours = Digits(text, 28, 2);
    const std::int64_t offsetMinutes = Digits(text, 31, 2);
    // Year 0000 fits the pattern and chrono accepts it, so it needs its own test; ok() turns away
    // dates such as 30 February.
    if (date.year() < year(1) || !date.ok() || hour > 23 || minute > 59 || second > 59 ||
        offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > kLargestOffsetMinutes) {
        return std::nullopt;
    }
    // The sign covers hours and minutes together: "-03:30" is -210 minutes.
    const minutes offset((text[kOffsetSign] == '-' ? -1 : 1) * (offsetHours * 60 + offsetMinutes));
    const sys_time<DateTimeTicks> local =
        sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + DateTimeTicks(Digits(text, 20, 7));
    // Wall time minus offset gives UTC: 23:10 at +01:00 is 22:10.
    return RoundTripDateTime{local - offset, offset};
}

}  // namespace furrow
