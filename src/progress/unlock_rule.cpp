#include "progress/unlock_rule.h"

#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {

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
    const std::int32_t unlocked = store.GetInt(counterKey);
    const std::int32_t next = Next(unlocked, completedLevel);
    // Unchanged counters are not rewritten: a replay leaves the store exactly as it was.
    if (next != unlocked) {
        store.SetInt(counterKey, next);
    }
    return next;
}

}  // namespace furrow
