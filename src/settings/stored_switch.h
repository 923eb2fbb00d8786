#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ref.h"

namespace furrow {

class PrefsStore;
class SceneObject;

// An on/off setting kept in the store as 0 (on) or 1 (off), shown by a pair of images and obeyed by
// one object that is active while the setting is on (the background music, the click sounds). Any
// other stored value is left alone: nothing is shown, switched or written, so the scene keeps what
// its editor set and a broken value never spreads.
class StoredSwitch {
public:
    static constexpr std::int32_t kOn = 0;
    static constexpr std::int32_t kOff = 1;

    // Writes kOn when the key is absent.
    static void WriteDefault(PrefsStore& store, std::string_view key);
    // Shows the stored state; false, changing nothing, for a value other than 0 and 1.
    static bool Show(const PrefsStore& store, std::string_view key, const Ref<SceneObject>& onImage,
                     const Ref<SceneObject>& offImage, const Ref<SceneObject>& controlled);
    // Shows the opposite of the stored state, then stores it; false, changing nothing, for a value
    // other than 0 and 1.
    static bool Flip(PrefsStore& store, std::string_view key, const Ref<SceneObject>& onImage,
                     const Ref<SceneObject>& offImage, const Ref<SceneObject>& controlled);

private:
    static void Display(bool on, const Ref<SceneObject>& onImage, const Ref<SceneObject>& offImage,
                        const Ref<SceneObject>& controlled);
};

}  // namespace furrow
