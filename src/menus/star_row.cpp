/*
 * Turns on a level button's stars: Keys() of the derived class names the stored values, the unlock
 * rule decides whether to go on, and the stored count sets how many.
 */
#include "menus/star_row.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "progress/unlock_rule.h"

namespace furrow {

void StarRow::Describe(TypeBuilder<StarRow>& type) {
    type.Field("LevelNumber", &StarRow::LevelNumber);
    type.Field("starList", &StarRow::starList).Required();
    type.Operation("StarsUIUpdate", &StarRow::StarsUIUpdate);
}

void StarRow::OnStart() {
    StarsUIUpdate();
}

void StarRow::StarsUIUpdate() {
    const LevelListKeys keys = Keys();
    PrefsStore& store = GetEngine().System<PrefsStore>();
    if (LevelNumber > UnlockRule::Unlocked(store, keys.unlockedLevel)) {
        return;
    }
    const int stars = store.GetInt(keys.star(LevelNumber));
    // Negative counts become 0 before the cast, which would make them huge. With three images, a
    // stored 5 shows 3.
    const std::size_t shown = stars <= 0 ? 0 : std::min(static_cast<std::size_t>(stars), starList.size());
    for (std::size_t i = 0; i < shown; ++i) {
        starList[i]->SetActive(true);
    }
}

}  // namespace furrow
