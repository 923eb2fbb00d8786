#include "platform/services/local_date_time.h"

#include <cstdio>
#include <cstdlib>

namespace furrow {

std::string LocalDateTime::Iso8601() const {
    using namespace std::chrono;
    // Ticks of 100 ns, the resolution of seven fractional digits.
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto local = floor<Ticks>(utc.time_since_epoch() + utcOffset);
    const auto days = floor<std::chrono::days>(local);
    const year_month_day date{sys_days(days)};
    const hh_mm_ss<Ticks> time{local - days};
    const long long offset = utcOffset.count();
    const long long offsetMagnitude = std::llabs(offset);
    char text[96];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02lld:%02lld",
        static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
        static_cast<long long>(time.seconds().count()), static_cast<long long>(time.subseconds().count()),
        offset < 0 ? '-' : '+', offsetMagnitude / 60, offsetMagnitude % 60);
    return text;
}

}  // namespace furrow
