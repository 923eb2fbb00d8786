#pragma once

#include <cstdint>
#include <string_view>

namespace furrow {

class PrefsStore;

// Every change of the player's cash ("TotalEarning"): read the stored value, add or subtract, and
// write the result at once. Sums stop at the limits of a 32-bit integer rather than wrap around.
class Cash {
public:
    static std::int32_t Stored(const PrefsStore& store);
    // Adds `amount` (negative subtracts) and returns the new cash.
    static std::int32_t Add(PrefsStore& store, std::int32_t amount);
    static std::int32_t Subtract(PrefsStore& store, std::int32_t amount);
    // A result's credit: `creditKey` ("Earning", "ParkingCash") := amount, then the cash grows by the
    // value read back from `creditKey`. Returns the new cash.
    static std::int32_t Credit(PrefsStore& store, std::string_view creditKey, std::int32_t amount);
    // A purchase: when the stored cash is at least `price`, subtracts it and returns true;
    // otherwise changes nothing and returns false.
    static bool TrySpend(PrefsStore& store, std::int32_t price);
};

}  // namespace furrow
