/*
 * Writes a moment as local wall time with its UTC offset. The moment is shifted by the offset
 * first and then split into date and time of day, so the date is the local one.
 */
#include "platform/services/local_date_time.h"

#include <cstdio>
#include <cstdlib>

namespace furrow {

std::string RoundTripText(std::chrono::sys_time<DateTimeTicks> utc, std::chrono::minutes utcOffset) {
    using namespace std::chrono;
    const sys_time<DateTimeTicks> local = utc + utcOffset;
    // Rounds down even before 1970: one tick before the epoch at offset zero gives 1969-12-31 and
    // 23:59:59.9999999, never a negative time of day.
    const sys_days localDay = floor<days>(local);
    const year_month_day date{localDay};
    const hh_mm_ss<DateTimeTicks> time{local - localDay};
    const long long offset = utcOffset.count();
    // The sign is printed separately, so -90 minutes becomes -01:30.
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

std::string LocalDateTime::Iso8601() const {
    using namespace std::chrono;
    return RoundTripText(sys_time<DateTimeTicks>(floor<DateTimeTicks>(utc.time_since_epoch())), utcOffset);
}

}  // namespace furrow
