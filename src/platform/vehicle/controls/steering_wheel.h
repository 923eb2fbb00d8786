#pragma once

#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/vehicle/controls/drive_control.h"

namespace furrow {

class SceneObject;

// An on-screen steering wheel. A finger on it turns it by the angle it travels around the wheel's
// centre (clockwise steers right), up to `maximumAngle` either way; let go, it springs back to
// straight at `returnSpeed`. The `marker` shows the wheel's top: it travels round the rim with the
// angle. Steer is the wheel's angle over `maximumAngle`, -1..1, through the player's dead zone,
// sensitivity and inversion (SteeringTuning::wheel); the wheel never drives or brakes.
//
// The mouse is one pointer and cannot hold the wheel and a pedal at once, so a wheel the mouse lets
// go of keeps its angle: the player turns it, then holds GAS (or BRAKE) and drives round the bend.
// It springs back once the pedals held after that are all let go; taken again, it turns on from
// where it is.
//
// Left alone, it shows the steering keys and the controller's stick as well: it turns towards the
// steer they ask for at `returnSpeed`, so a player on the keyboard sees the wheel go round. That is
// only shown: the wheel's own steer stays straight.
class SteeringWheel : public DriveControl {
public:
    // Degrees either way for full steer.
    float maximumAngle = 180;
    // Degrees per second of real time back towards straight once released.
    float returnSpeed = 540;
    // Optional: a child with a UiRect anchored at the wheel's centre, moved by its offset along a
    // circle of 0.8 times the wheel's radius; straight up when the wheel is straight.
    Ref<SceneObject> marker;

    static void Describe(TypeBuilder<SteeringWheel>& type);

    // Degrees, positive clockwise (right): what the wheel itself steers, and what it shows.
    float Angle() const { return angle_; }
    float ShownAngle() const { return shownAngle_; }

protected:
    VehicleInput Drive(const Touch* finger, const InputState& input, double realSeconds) override;
    void Rest() override;

private:
    // Ends the hold of a wheel the mouse let go of, once a pedal was held and let go since.
    void FollowPedals();
    // The shown angle follows the wheel, or the steering keys while the wheel is straight.
    void ShowAngle(const InputState& input, float realSeconds);
    void PlaceMarker();

    float angle_ = 0;
    float shownAngle_ = 0;
    bool turning_ = false;
    // The mouse holds the wheel now.
    bool grippedByMouse_ = false;
    // Let go of by the mouse: the wheel keeps its angle (see above).
    bool parked_ = false;
    bool pedalSinceParked_ = false;
    // Direction of the finger from the centre in the previous frame, degrees clockwise from +x.
    float fingerAngle_ = 0;
    // The window size of the last grip, for placing the marker.
    Vec2 screenSize_{1280, 720};
};

}  // namespace furrow
