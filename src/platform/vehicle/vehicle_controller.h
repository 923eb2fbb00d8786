#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/type_builder.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class Rigidbody;

// Drives a tractor: a raycast vehicle on the Rigidbody of the same object (its mass is the
// tractor's mass, its solid colliders the chassis), with four wheels on springs. Front wheels
// steer, all four drive and brake. The object's origin is the ground point under the middle of
// the tractor at rest; forward is -Z.
//
// Each physics step it drives from the input the control scheme set with SetInput, together with
// the keyboard and gamepad (when `readDeviceInput` is on) and, in gyro mode of VehicleSettings,
// the device's tilt for steering. Brake held at standstill reverses; throttle while rolling
// backwards brakes first; with neither, engine braking stops it within a few metres.
class VehicleController : public Component {
public:
    // Metres per second at full throttle on flat ground, forwards and backwards.
    float topSpeed = 8.0f;
    float reverseSpeed = 3.0f;
    // Metres per second squared at full throttle and at full brake.
    float acceleration = 2.5f;
    float brakeStrength = 6.0f;
    // Degrees of the front wheels at full lock, at standstill; less at speed.
    float steering = 32.0f;
    // Metres between the axles and between the left and right wheels.
    float wheelBase = 2.4f;
    float trackWidth = 1.7f;
    float frontWheelRadius = 0.45f;
    float rearWheelRadius = 0.7f;
    // Front-left, front-right, rear-left, rear-right: objects posed like the wheels every frame
    // (empty entries are skipped).
    std::vector<Ref<SceneObject>> wheels;
    // Reads the keyboard and the gamepad (their driving actions) besides the input set by SetInput.
    bool readDeviceInput = true;

    static void Describe(TypeBuilder<VehicleController>& type);

    // The control scheme's input; it holds until replaced. Values are clamped to their ranges.
    void SetInput(VehicleInput input);
    const VehicleInput& Input() const { return input_; }
    // What drove the last physics step, after combining every input source.
    const VehicleInput& AppliedInput() const { return applied_; }
    // Metres per second along the tractor's forward axis; negative while reversing.
    float ForwardSpeed() const;
    bool IsReversing() const { return reversing_; }
    // Whether the raycast vehicle is in the physics world (it needs a live Rigidbody).
    bool IsDriving() const;

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    Rigidbody* Body() const;
    bool EnsureVehicle();
    VehicleInput GatherInput() const;
    void Drive(const VehicleInput& input);

    VehicleInput input_;
    VehicleInput applied_;
    std::uint64_t vehicle_ = 0;
    // The steer the front wheels have reached, -1..1; it follows the input at a limited rate.
    float wheelSteer_ = 0;
    bool reversing_ = false;
    bool warnedNoBody_ = false;
};

}  // namespace furrow
