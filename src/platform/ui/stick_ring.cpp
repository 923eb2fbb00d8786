/*
 * Converts a finger position in window pixels into a stick deflection and a knob offset, both
 * taken from one offset limited to the ring's radius.
 */
#include "platform/ui/stick_ring.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_layout.h"

namespace furrow {

std::optional<StickRing> StickRing::Read(const SceneObject& ring, Vec2 finger, Vec2 screenSize) {
    const ScreenRect rect = UiLayout::ScreenRectOf(ring, screenSize);
    const float radius = std::min(rect.width, rect.height) / 2;
    // Written as a negation so that a NaN radius also gives no reading.
    if (!(radius > 0)) {
        return std::nullopt;
    }
    Vec2 offset = finger - rect.Center();
    const float length = std::hypot(offset.x, offset.y);
    if (length > radius) {
        offset *= radius / length;
    }
    StickRing reading;
    // Window y grows downwards; forward is up the screen.
    reading.deflection = {offset.x / radius, -offset.y / radius};
    // Pixels become canvas units: 50 pixels at a scale of 2 are 25 units.
    reading.knobOffset = offset / UiLayout::ScaleOf(ring, screenSize);
    return reading;
}

}  // namespace furrow
