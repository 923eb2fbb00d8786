#pragma once

#include <cstdint>
#include <string>

namespace furrow {

class PrefsStore;

// What the player chose or owned before a level that changes how the level plays, kept with its
// replay and set again before the replay plays: the tractor driven, the cash (the last career
// level buys a house with it), the houses already owned (one is not bought twice), whether the
// first-start tutorial panel is still to come (it opens over the first level played) and the
// control scheme (which on-screen controls show; the tape holds their result). The music and
// sound switches and how the controls read the keys, sticks and wheel (sensitivity, dead zone,
// inversion, bindings) change nothing once the mapped input is on tape.
struct RunSettings {
    // Houses 0 to 31, bit n for "HOUSE" + n.
    static constexpr int kHouses = 32;

    int tractor = 0;
    std::int32_t cash = 0;
    bool tutorialShown = false;
    std::uint32_t housesOwned = 0;
    std::string controls;

    // The chosen tractor (TractorSelection) and the stored values.
    static RunSettings Read(const PrefsStore& store);
    // Stores the values and chooses the tractor.
    void Apply(PrefsStore& store) const;
};

}  // namespace furrow
