/*
 * Does the arithmetic on the one stored cash value. Changes go through Add or Subtract, which
 * read, saturate and write in one call; nothing is cached here, so the store stays the only
 * source.
 */
#include "progress/cash.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {

namespace {

std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t Cash::Stored(const PrefsStore& store) {
    return store.GetInt(PrefsKeys::TotalEarning);
}

std::int32_t Cash::Add(PrefsStore& store, std::int32_t amount) {
    // Widened before the sum: 2147483647 + 1 reaches Saturated as 2147483648 and is stored as
    // 2147483647.
    const std::int32_t total = Saturated(std::int64_t{Stored(store)} + amount);
    store.SetInt(PrefsKeys::TotalEarning, total);
    return total;
}

std::int32_t Cash::Subtract(PrefsStore& store, std::int32_t amount) {
    const std::int32_t total = Saturated(std::int64_t{Stored(store)} - amount);
    store.SetInt(PrefsKeys::TotalEarning, total);
    return total;
}

std::int32_t Cash::Credit(PrefsStore& store, std::string_view creditKey, std::int32_t amount) {
    store.SetInt(creditKey, amount);
    return Add(store, store.GetInt(creditKey));
}

bool Cash::TrySpend(PrefsStore& store, std::int32_t price) {
    // A price equal to the cash passes and leaves 0.
    if (Stored(store) < price) {
        return false;
    }
    Subtract(store, price);
    return true;
}

}  // namespace furrow
