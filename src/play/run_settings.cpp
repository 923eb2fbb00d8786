/*
 * Copies the progress that affects a level between its live homes, the static tractor index and
 * the prefs store, and a plain value. Read and Apply mirror each other key by key, so a setting
 * added to one needs its counterpart in the other.
 */
#include "play/run_settings.h"

#include "menus/tractor_selection.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {

RunSettings RunSettings::Read(const PrefsStore& store) {
    RunSettings settings;
    settings.tractor = TractorSelection::tractorIndex;
    settings.cash = store.GetInt(PrefsKeys::TotalEarning);
    settings.tutorialShown = store.GetInt(PrefsKeys::Tutorial) != 0;
    for (int house = 0; house < kHouses; ++house) {
        if (store.GetInt(PrefsKeys::HOUSE(house)) != 0) {
            // House 5 sets bit 5 (0x20); the unsigned 1 keeps the shift defined up to bit 31.
            settings.housesOwned |= std::uint32_t{1} << house;
        }
    }
    settings.controls = store.GetString(PrefsKeys::Controls);
    return settings;
}

void RunSettings::Apply(PrefsStore& store) const {
    TractorSelection::tractorIndex = tractor;
    const PrefsBatch batch(store);
    store.SetInt(PrefsKeys::TotalEarning, cash);
    store.SetInt(PrefsKeys::Tutorial, tutorialShown ? 1 : 0);
    for (int house = 0; house < kHouses; ++house) {
        if ((housesOwned >> house & 1) != 0) {
            store.SetInt(PrefsKeys::HOUSE(house), 1);
        } else if (store.HasKey(PrefsKeys::HOUSE(house))) {
            store.DeleteKey(PrefsKeys::HOUSE(house));
        }
    }
    // Read yields "" for an absent key, so an empty scheme goes back as no key.
    if (controls.empty()) {
        store.DeleteKey(PrefsKeys::Controls);
    } else {
        store.SetString(PrefsKeys::Controls, controls);
    }
}

}  // namespace furrow
