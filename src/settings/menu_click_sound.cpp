/*
 * Adds a click listener to every button found by walking the scene's object trees when this object
 * is enabled, and removes them when it is disabled.
 */
#include "settings/menu_click_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"

namespace furrow {

void MenuClickSound::Describe(TypeBuilder<MenuClickSound>& type) {
    type.Field("clip", &MenuClickSound::clip);
}

void MenuClickSound::OnEnable() {
    const Scene& scene = *Object().GetScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
        Listen(scene.Root(i), true);
    }
}

void MenuClickSound::OnDisable() {
    // The object may have no scene at this point, and then there are no buttons to walk.
    if (const Scene* scene = Object().GetScene()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            Listen(scene->Root(i), false);
        }
    }
}

void MenuClickSound::Listen(SceneObject& object, bool listen) {
    if (auto* button = object.GetComponent<Button>()) {
        // Removing first keeps one listener per button, so walking the same button twice does not
        // play the clip twice per press.
        button->onClick.RemoveListeners(*this);
        if (listen) {
            button->onClick.AddListener(*this, [this] { PlayClick(); });
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Listen(object.Child(i), listen);
    }
}

void MenuClickSound::PlayClick() {
    // Checked at each press, so a missing AudioSource or a component that is not live just means
    // silence.
    if (auto* source = Object().GetComponent<AudioSource>(); source != nullptr && IsLive()) {
        source->PlayOneShot(clip);
    }
}

}  // namespace furrow
