/*
 * Turns a wheel by the change in a finger's direction around its centre and steers by the
 * resulting angle. On release the angle springs back to 0, except after a mouse grip, when it
 * stays parked until a pedal has been pressed and let go. The angle that steers and the angle
 * shown are separate: an idle wheel's marker follows the steering keys without adding to the
 * request.
 */
#include "platform/vehicle/controls/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/controls/on_screen_drive_input.h"
#include "platform/vehicle/steering_tuning.h"

namespace furrow {

namespace {

// Closer to the centre than this share of the radius the direction of a finger jumps about with
// every pixel, so the wheel holds still there.
constexpr float kCentreShare = 0.15f;

// Brings an angle into -180 to 180, upper end excluded: 350 becomes -10. fmod keeps the sign of
// its input, hence the extra turn for negatives: -190 gives -10, then 350, then 170.
float Wrapped(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0 ? degrees + 360.0f : degrees) - 180.0f;
}

}  // namespace

void SteeringWheel::Describe(TypeBuilder<SteeringWheel>& type) {
    type.Field("maximumAngle", &SteeringWheel::maximumAngle);
    type.Field("returnSpeed", &SteeringWheel::returnSpeed);
    type.Field("marker", &SteeringWheel::marker);
}

VehicleInput SteeringWheel::Drive(const Touch* finger, const InputState& input, double realSeconds) {
    if (finger == nullptr) {
        // A mouse is a single pointer and must leave the wheel to press a pedal on the screen, so
        // its release parks the angle. grippedByMouse_ is cleared right after, so this happens
        // once per grip.
        if (grippedByMouse_) {
            parked_ = true;
            pedalSinceParked_ = false;
        }
        grippedByMouse_ = false;
        turning_ = false;
        FollowPedals();
        if (!parked_) {
            const float back = returnSpeed * static_cast<float>(realSeconds);
            // Each side stops at 0, so a long frame cannot swing past the middle: 10 degrees with
            // a step of 15 ends at 0.
            angle_ = angle_ > 0 ? std::max(0.0f, angle_ - back) : std::min(0.0f, angle_ + back);
        }
    } else {
        grippedByMouse_ = finger->IsMouse();
        parked_ = false;
        screenSize_ = input.ScreenSize();
        const ScreenRect rect = UiLayout::ScreenRectOf(Object(), screenSize_);
        const Vec2 fromCentre = finger->position - rect.Center();
        const float radius = std::min(rect.width, rect.height) / 2;
        if (std::hypot(fromCentre.x, fromCentre.y) > radius * kCentreShare) {
            // Window y grows downwards, so this angle grows clockwise on the screen.
            const float direction = std::atan2(fromCentre.y, fromCentre.x) * 180.0f / 3.14159265f;
            // The first reading of a grip only records the direction, so the wheel does not jump
            // to the finger. Later ones add the difference: from 179 to -179 degrees is +2, not
            // -358.
            if (turning_) {
                angle_ = std::clamp(angle_ + Wrapped(direction - fingerAngle_), -maximumAngle, maximumAngle);
            }
            fingerAngle_ = direction;
            turning_ = true;
        }
    }
    ShowAngle(input, static_cast<float>(realSeconds));
    VehicleInput request;
    const SteeringTuning& tuning = GetEngine().System<SteeringTuning>();
    // An angle of 45 with a maximum of 90 enters the tuning as 0.5. A maximum of 0 would divide by
    // zero, so it steers nothing.
    request.steer = maximumAngle > 0 ? tuning.Oriented(tuning.wheel.Apply(angle_ / maximumAngle)) : 0.0f;
    return request;
}

void SteeringWheel::FollowPedals() {
    if (!parked_) {
        return;
    }
    const OnScreenDriveInput* drive = GetEngine().FindSystem<OnScreenDriveInput>();
    const VehicleInput request = drive != nullptr ? drive->Combined() : VehicleInput{};
    // Parking ends in two stages, a pedal seen pressed and then none pressed; before the first
    // press the wheel waits without limit.
    if (request.throttle != 0 || request.brake != 0) {
        pedalSinceParked_ = true;
    } else if (pedalSinceParked_) {
        parked_ = false;
    }
}

// Clears parking and grip along with the angle, so a wheel shown again starts straight.
void SteeringWheel::Rest() {
    angle_ = 0;
    turning_ = false;
    grippedByMouse_ = false;
    parked_ = false;
    shownAngle_ = 0;
    PlaceMarker();
}

void SteeringWheel::ShowAngle(const InputState& input, float realSeconds) {
    // A wheel held, parked or still springing back shows its own angle; the keys move the marker
    // only once it is idle.
    if (turning_ || parked_ || angle_ != 0) {
        shownAngle_ = angle_;
    } else {
        const float keys = std::clamp(input.Value(InputAction::SteerRight) - input.Value(InputAction::SteerLeft), -1.0f, 1.0f);
        const float step = returnSpeed * realSeconds;
        // Moves towards the keys' angle by at most one step: from 0 towards 90 with a step of 5 it
        // shows 5.
        shownAngle_ = std::clamp(keys * maximumAngle, shownAngle_ - step, shownAngle_ + step);
    }
    PlaceMarker();
}

void SteeringWheel::PlaceMarker() {
    SceneObject* top = marker.Get();
    UiRect* layout = top != nullptr ? top->GetComponent<UiRect>() : nullptr;
    if (layout == nullptr) {
        return;
    }
    const ScreenRect rect = UiLayout::CanvasRectOf(Object(), screenSize_);
    const float radius = 0.8f * std::min(rect.width, rect.height) / 2;
    const float radians = shownAngle_ * 3.14159265f / 180.0f;
    // Canvas y grows downwards: straight up is -y, and a clockwise turn moves the top to +x.
    layout->offset = Vec2(std::sin(radians), -std::cos(radians)) * radius;
}

}  // namespace furrow
