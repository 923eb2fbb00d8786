#include "progress/unlock_rule.h"

#include <algorithm>

#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {

std::int32_t UnlockRule::Unlocked(const PrefsStore& store, std::string_view counterKey) {
    return std::clamp(store.GetInt(counterKey), std::int32_t{1}, kLastLevel);
}

std::int32_t UnlockRule::Next(std::int32_t unlocked, std::int32_t completedLevel) {
    if (unlocked < kLastLevel && completedLevel >= unlocked) {
        return unlocked + 1;
    }
    return unlocked;
}

std::int32_t UnlockRule::CompleteCareerLevel(PrefsStore& store, std::int32_t completedLevel) {
    return Apply(store, PrefsKeys::UnlockedLevel, completedLevel);
}

std::int32_t UnlockRule::CompleteParkingLevel(PrefsStore& store, std::int32_t completedLevel) {
    return Apply(store, PrefsKeys::UnlockedLevelParking, completedLevel);
}

std::int32_t UnlockRule::Apply(PrefsStore& store, std::string_view counterKey, std::int32_t completedLevel) {
    const std::int32_t next = Next(Unlocked(store, counterKey), completedLevel);
    // Unchanged counters are not rewritten: a replay leaves the store exactly as it was. An absent,
    // out-of-range or text counter is written.
    if (store.GetInt(counterKey, next + 1) != next) {
        store.SetInt(counterKey, next);
    }
    return next;
}

}  // namespace furrow
