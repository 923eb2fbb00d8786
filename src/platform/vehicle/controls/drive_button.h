#pragma once

#include "platform/math_types.h"
#include "platform/type_builder.h"
#include "platform/vehicle/controls/drive_control.h"

namespace furrow {

// What a held drive button asks for. Stored as int in scene files.
enum class DriveAxis {
    Throttle,    // gas pedal
    Brake,       // brake pedal; held at standstill it reverses
    SteerLeft,   // full left
    SteerRight,  // full right
};

// An on-screen pedal or steering button: full request while a finger holds it, none otherwise. The
// Image on the same object (if any) is darkened by `pressedTint` while held.
class DriveButton : public DriveControl {
public:
    DriveAxis axis = DriveAxis::Throttle;
    Color pressedTint{0.7f, 0.7f, 0.7f, 1};

    static void Describe(TypeBuilder<DriveButton>& type);

    bool IsHeld() const { return held_; }

protected:
    VehicleInput Drive(const Touch* finger, const InputState& input, double realSeconds) override;
    void Rest() override;

private:
    void ShowHeld(bool held);

    bool held_ = false;
    Color restingColor_{1, 1, 1, 1};
};

}  // namespace furrow
