#pragma once

#include <cstdint>
#include <string_view>

namespace furrow {

class PrefsStore;

// How a completed level opens the next one, for both modes: completing the highest unlocked level
// (or one above it) raises the counter by one, never past the last level; replaying an earlier level
// unlocks nothing. No other operation raises the counters.
class UnlockRule {
public:
    static constexpr std::int32_t kLastLevel = 20;

    // The highest open level under `counterKey` ("UnlockedLevel", "UnlockedLevelParking"), as every
    // reader and the rule see it: 1 to 20 whatever the store holds. Level 1 is always open (an
    // absent or damaged counter, 0, a negative number or a text, opens it); a number past 20 opens 20.
    static std::int32_t Unlocked(const PrefsStore& store, std::string_view counterKey);

    // The counter after completing `completedLevel` with `unlocked` levels open.
    static std::int32_t Next(std::int32_t unlocked, std::int32_t completedLevel);
    // Applies the rule to "UnlockedLevel" and returns the stored value.
    static std::int32_t CompleteCareerLevel(PrefsStore& store, std::int32_t completedLevel);
    // Applies the rule to "UnlockedLevelParking" and returns the stored value.
    static std::int32_t CompleteParkingLevel(PrefsStore& store, std::int32_t completedLevel);

private:
    static std::int32_t Apply(PrefsStore& store, std::string_view counterKey, std::int32_t completedLevel);
};

}  // namespace furrow
