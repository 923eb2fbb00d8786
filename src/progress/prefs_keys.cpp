#include "progress/prefs_keys.h"

namespace furrow {

namespace {

// The prefix directly followed by the number in decimal: no leading zeros, no separator, a sign
// only for negatives.
std::string Composed(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace

std::string PrefsKeys::Star(int level) {
    return Composed("Star", level);
}

std::string PrefsKeys::Starx(int level) {
    return Composed("Starx", level);
}

std::string PrefsKeys::farmTractor(int tractorIndex) {
    return Composed("farmTractor", tractorIndex);
}

std::string PrefsKeys::HOUSE(int houseIndex) {
    return Composed("HOUSE", houseIndex);
}

std::string PrefsKeys::KeyBinding(std::string_view actionName, int slot) {
    std::string key = "Key" + std::string(actionName);
    return slot == 0 ? key : key + std::to_string(slot + 1);
}

std::string PrefsKeys::PadBinding(std::string_view actionName) {
    return "Pad" + std::string(actionName);
}

}  // namespace furrow
