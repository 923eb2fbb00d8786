#pragma once

#include <optional>

#include "platform/math_types.h"

namespace furrow {

class SceneObject;

// Where a finger puts the knob of an on-screen stick. The ring is the object's rectangle: its
// centre is the stick's rest, its radius half the shorter side. A finger beyond the ring holds the
// knob on the ring, in the finger's direction.
struct StickRing {
    // -1..1 on each axis, length at most 1; +x right, +y forward (up the screen).
    Vec2 deflection{0, 0};
    // The knob's offset from the ring's centre in the canvas units of `ring` (y down).
    Vec2 knobOffset{0, 0};

    // The reading for a finger at `finger` (window pixels); nullopt when the ring has no area.
    static std::optional<StickRing> Read(const SceneObject& ring, Vec2 finger, Vec2 screenSize);
};

}  // namespace furrow
