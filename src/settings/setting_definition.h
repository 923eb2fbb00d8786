#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace furrow {

class Engine;

// One setting of the settings screen: an int under its own key in the prefs store, with the
// range a stored value must lie in and how the value is put into effect. A stored value outside
// the range (or refused by `accepts`) reads as the default.
struct SettingDefinition {
    std::string_view key;
    std::int32_t defaultValue = 0;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 1;
    // What a slider's minus and plus buttons move it by.
    std::int32_t step = 1;
    // The values a choice row offers, in order; empty for sliders and switches.
    std::vector<std::int32_t> choices;
    // A value that is stored as the key's absence (the frame cap's "display"); kNoAbsentValue
    // when every value is written.
    static constexpr std::int32_t kNoAbsentValue = INT32_MIN;
    std::int32_t absentValue = kNoAbsentValue;
    // A rule on top of the range; nullptr lets every value of the range through.
    bool (*accepts)(std::int32_t value) = nullptr;
    // Puts the value into effect at once; nullptr for a value its users read when they need it.
    void (*apply)(Engine& engine, std::int32_t value) = nullptr;
    // False for answers the player gave rather than preferences (privacy): "reset to defaults"
    // leaves them.
    bool resettable = true;

    bool Accepts(std::int32_t value) const {
        return value >= minValue && value <= maxValue && (accepts == nullptr || accepts(value));
    }
};

}  // namespace furrow
