#pragma once

#include <string>
#include <string_view>

namespace furrow {

// The stored keys behind one mode's level list: how many levels are open (0 when absent, so a
// player who never pressed Play sees every level locked) and the stars of each level (0 when
// absent: no stars shown).
struct LevelListKeys {
    std::string_view unlockedLevel;
    std::string (*star)(int level);
};

}  // namespace furrow
