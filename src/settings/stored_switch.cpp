/*
 * Keeps an on/off setting's stored number, its two images and its controlled object in step. Show
 * and Flip check the number first and then leave the switching to Display. WriteDefault fills only
 * an absent key, so a choice already stored survives.
 */
#include "settings/stored_switch.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"

namespace furrow {

void StoredSwitch::WriteDefault(PrefsStore& store, std::string_view key) {
    if (!store.HasKey(key)) {
        store.SetInt(key, kOn);
    }
}

bool StoredSwitch::Show(const PrefsStore& store, std::string_view key, const Ref<SceneObject>& onImage,
                        const Ref<SceneObject>& offImage, const Ref<SceneObject>& controlled) {
    const std::int32_t stored = store.GetInt(key);
    if (stored != kOn && stored != kOff) {
        return false;
    }
    Display(stored == kOn, onImage, offImage, controlled);
    return true;
}

bool StoredSwitch::Flip(PrefsStore& store, std::string_view key, const Ref<SceneObject>& onImage,
                        const Ref<SceneObject>& offImage, const Ref<SceneObject>& controlled) {
    const std::int32_t stored = store.GetInt(key);
    if (stored != kOn && stored != kOff) {
        return false;
    }
    // Display follows the new state: a stored 1 shows as on and is written back as 0, a stored 0
    // the other way round.
    const bool nowOn = stored == kOff;
    Display(nowOn, onImage, offImage, controlled);
    store.SetInt(key, nowOn ? kOn : kOff);
    return true;
}

void StoredSwitch::Display(bool on, const Ref<SceneObject>& onImage, const Ref<SceneObject>& offImage,
                           const Ref<SceneObject>& controlled) {
    // A scene without a button for the switch (the play scenes' music) has no images to show.
    if (onImage) {
        onImage->SetActive(on);
    }
    if (offImage) {
        offImage->SetActive(!on);
    }
    // Only the images may be empty; callers must pass a controlled object.
    controlled->SetActive(on);
}

}  // namespace furrow
