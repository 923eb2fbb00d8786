/*
 * Turns the claimed finger into a stick value each frame, moves the knob and publishes the value
 * to InputState. Without a finger, or with a ring that has no area, the stick is centred and zero
 * is published in the same way.
 */
#include "platform/ui/touch_stick.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/stick_ring.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

void TouchStick::Describe(TypeBuilder<TouchStick>& type) {
    type.Field("knob", &TouchStick::knob);
    type.Field("deadZone", &TouchStick::deadZone);
}

void TouchStick::OnEnable() {
    if (GetEngine().FindSystem<InputState>() == nullptr) {
        GetLog().Warning("[ui] " + Path() + ": the engine has no touch input; this stick does nothing");
    }
}

void TouchStick::OnFrame() {
    const InputState* input = GetEngine().FindSystem<InputState>();
    if (input == nullptr) {
        return;
    }
    const Touch* finger = claim_.Update(Object(), *input);
    const std::optional<StickRing> ring =
        finger != nullptr ? StickRing::Read(Object(), finger->position, input->ScreenSize()) : std::nullopt;
    if (ring) {
        value_ = Shaped(ring->deflection);
        // The knob takes the unshaped offset, so it follows the finger inside the dead zone while
        // the value is still 0.
        ShowKnob(ring->knobOffset);
    } else {
        Centre();
    }
    Publish();
}

void TouchStick::OnDisable() {
    claim_.Release();
    Centre();
    // Centre changes only the stick and its knob, so the zero has to be published after it.
    Publish();
}

Vec2 TouchStick::Shaped(Vec2 deflection) const {
    // Round, not per axis: a stick pushed a little off straight walks a little off straight.
    const float zone = std::clamp(deadZone, 0.0f, 0.99f);
    const float length = std::min(glm::length(deflection), 1.0f);
    if (length <= zone) {
        return {0, 0};
    }
    // The direction is kept and the length rescaled so the value starts from 0 at the edge of the
    // zone: with a zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5. The check above rules out
    // a zero length, and the 0.99 limit keeps 1 - zone above 0.
    return deflection / glm::length(deflection) * ((length - zone) / (1 - zone));
}

void TouchStick::Centre() {
    value_ = {0, 0};
    ShowKnob({0, 0});
}

void TouchStick::ShowKnob(Vec2 canvasOffset) {
    if (SceneObject* top = knob.Get()) {
        if (auto* layout = top->GetComponent<UiRect>()) {
            layout->offset = canvasOffset;
        }
    }
}

void TouchStick::Publish() {
    if (auto* input = GetEngine().FindSystem<InputState>()) {
        input->SetTouchStick(value_);
    }
}

}  // namespace furrow
