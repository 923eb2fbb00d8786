/*
 * Turns a holding finger into a full request on one axis and tints the button's image meanwhile.
 * Drive and Rest both report the state through ShowHeld, which alone changes held_ and which saves
 * the image's colour on press and puts it back on release.
 */
#include "platform/vehicle/controls/drive_button.h"

#include "platform/scene_object.h"
#include "platform/ui/image.h"

namespace furrow {

void DriveButton::Describe(TypeBuilder<DriveButton>& type) {
    type.Field("axis", &DriveButton::axis);
    type.Field("pressedTint", &DriveButton::pressedTint);
}

VehicleInput DriveButton::Drive(const Touch* finger, const InputState& /*input*/, double /*realSeconds*/) {
    ShowHeld(finger != nullptr);
    VehicleInput request;
    if (!held_) {
        return request;
    }
    switch (axis) {
        case DriveAxis::Throttle:
            request.throttle = 1;
            break;
        case DriveAxis::Brake:
            request.brake = 1;
            break;
        case DriveAxis::SteerLeft:
            request.steer = -1;
            break;
        case DriveAxis::SteerRight:
            request.steer = 1;
            break;
    }
    return request;
}

void DriveButton::Rest() {
    ShowHeld(false);
}

void DriveButton::ShowHeld(bool held) {
    // Drive calls this each frame, so only a change may pass. Saving the colour again during a
    // hold would take the tinted one for the resting one and darken it further, 1 to 0.7 to 0.49.
    if (held == held_) {
        return;
    }
    held_ = held;
    Image* image = Object().GetComponent<Image>();
    if (image == nullptr) {
        return;
    }
    if (held) {
        restingColor_ = image->color;
        image->color = {restingColor_.r * pressedTint.r, restingColor_.g * pressedTint.g,
                        restingColor_.b * pressedTint.b, restingColor_.a * pressedTint.a};
    } else {
        image->color = restingColor_;
    }
}

}  // namespace furrow
