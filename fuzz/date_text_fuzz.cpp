// libFuzzer harness over the round-trip date text of the daily-reward clock's stored claims: a text
// is refused or read, and a text that was read writes back to one that reads as the same moment.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "monetization/round_trip_date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<furrow::RoundTripDateTime> read = furrow::RoundTripDateTime::Parse(text);
    if (!read) {
        return 0;
    }
    const std::string written = read->Text();
    const std::optional<furrow::RoundTripDateTime> again = furrow::RoundTripDateTime::Parse(written);
    if (!again || again->utc != read->utc || again->utcOffset != read->utcOffset ||
        again->Text() != written) {
        std::fprintf(stderr, "date text fuzz: %.*s wrote %s, which does not read back\n",
                     static_cast<int>(size), text.data(), written.c_str());
        std::abort();
    }
    return 0;
}
