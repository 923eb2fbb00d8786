#pragma once

#include <string>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// Plays the button click of the menus: while it is live, every press of a Button of the scene plays
// `clip` once on the AudioSource of this object. Put it on (or under) a settings menu's `clickBtn`:
// the sound switch turns that object off, and the clicks with it. Buttons that join the scene later
// click from the next time this object is switched on.
class MenuClickSound : public Component {
public:
    // A clip name in the engine's mixer.
    std::string clip = "click";

    static void Describe(TypeBuilder<MenuClickSound>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(SceneObject& object, bool listen);
    void PlayClick();
};

}  // namespace furrow
