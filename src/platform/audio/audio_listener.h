#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

class Engine;

// The ear of the scene (usually on the camera). The listener volume is global: it scales every
// sound of the engine, whichever scene or listener is current, and survives scene loads.
class AudioListener : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>& type);

    // 0..1; an engine without a mixer ignores it and reports 1.
    static void SetVolume(Engine& engine, float volume);
    static float Volume(const Engine& engine);
};

}  // namespace furrow
