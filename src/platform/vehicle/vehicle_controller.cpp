#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/replay/input_tape.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/vehicle/steering_tuning.h"
#include "platform/vehicle/vehicle_input_sources.h"
#include "platform/vehicle/vehicle_settings.h"

namespace furrow {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kWheelCount = 4;
// Suspension per kilogram of chassis: stiffness 1/s² and damping 1/s. Four wheels give the body a
// bounce of about 1.7 Hz, damped to settle within one swing: a heavy tractor, not a sports car.
constexpr float kStiffness = 30.0f;
constexpr float kDampingCompression = 4.4f;
constexpr float kDampingRelaxation = 3.5f;
constexpr float kRestLength = 0.3f;
// Tyre grip (largest friction over load) and the part of the sideways grip that rolls the body:
// low, so that a sharp turn at top speed leans the tractor but never tips it over.
constexpr float kFrictionSlip = 1.2f;
constexpr float kRollInfluence = 0.08f;
// Below this speed (m/s) the tractor counts as standing: brake held then reverses.
constexpr float kStandstill = 0.3f;
// The part of the full brake that slows the tractor while neither throttle nor brake is held:
// engine braking in a working gear and the rolling resistance of soft ground. A tractor is no car
// and does not coast; let go of the throttle at top speed and it stands within a few metres.
constexpr float kEngineBraking = 0.75f;
// Full steer is reached in a quarter of a second; at top speed the wheels turn this part of the lock.
constexpr float kSteerRate = 4.0f;
constexpr float kSteerAtTopSpeed = 0.4f;
// The drive fades out over this part of the top speed, so that the tractor settles at it.
constexpr float kTopSpeedFade = 0.15f;

float Positive(float value, float fallback) {
    return std::isfinite(value) && value > 0 ? value : fallback;
}

// 1 well below `limit`, falling to 0 at it.
float DriveFade(float speed, float limit) {
    return std::clamp((limit - speed) / (kTopSpeedFade * limit), 0.0f, 1.0f);
}

}  // namespace

void VehicleController::Describe(TypeBuilder<VehicleController>& type) {
    type.Field("topSpeed", &VehicleController::topSpeed);
    type.Field("reverseSpeed", &VehicleController::reverseSpeed);
    type.Field("acceleration", &VehicleController::acceleration);
    type.Field("brakeStrength", &VehicleController::brakeStrength);
    type.Field("steering", &VehicleController::steering);
    type.Field("wheelBase", &VehicleController::wheelBase);
    type.Field("trackWidth", &VehicleController::trackWidth);
    type.Field("frontWheelRadius", &VehicleController::frontWheelRadius);
    type.Field("rearWheelRadius", &VehicleController::rearWheelRadius);
    type.Field("wheels", &VehicleController::wheels);
    type.Field("readDeviceInput", &VehicleController::readDeviceInput);
}

void VehicleController::SetInput(VehicleInput input) {
    input_ = ClampInput(input);
}

float VehicleController::ForwardSpeed() const {
    const Rigidbody* body = Body();
    return body != nullptr ? glm::dot(body->Velocity(), Object().Forward()) : 0.0f;
}

bool VehicleController::IsDriving() const {
    return vehicle_ != 0 && GetEngine().System<PhysicsWorld>().HasVehicle(vehicle_);
}

void VehicleController::OnEnable() {
    reversing_ = false;
    wheelSteer_ = 0;
    EnsureVehicle();
}

void VehicleController::OnPhysicsStep() {
    if (!EnsureVehicle()) {
        return;
    }
    applied_ = GatherInput();
    // A recorded run drives from its tape: the scheme's mapping of keys and sticks is on it.
    if (InputTape* tape = GetEngine().FindSystem<InputTape>()) {
        applied_ = tape->Vehicle(applied_);
    }
    Drive(applied_);
}

void VehicleController::OnFrame() {
    if (!IsDriving()) {
        return;
    }
    const PhysicsWorld& world = GetEngine().System<PhysicsWorld>();
    const int count = std::min(kWheelCount, static_cast<int>(wheels.size()));
    for (int i = 0; i < count; ++i) {
        if (SceneObject* wheel = wheels[static_cast<std::size_t>(i)].Get()) {
            const WheelPose pose = world.Wheel(vehicle_, i);
            wheel->SetPosition(pose.position);
            wheel->SetRotation(pose.rotation);
        }
    }
}

void VehicleController::OnDisable() {
    if (PhysicsWorld* world = GetEngine().FindSystem<PhysicsWorld>(); world != nullptr && vehicle_ != 0) {
        world->RemoveVehicle(vehicle_);
    }
    vehicle_ = 0;
}

Rigidbody* VehicleController::Body() const {
    return Object().GetComponent<Rigidbody>();
}

bool VehicleController::EnsureVehicle() {
    PhysicsWorld& world = GetEngine().System<PhysicsWorld>();
    if (vehicle_ != 0 && world.HasVehicle(vehicle_)) {
        return true;
    }
    vehicle_ = 0;
    Rigidbody* body = Body();
    if (body == nullptr || !body->InWorld()) {
        // The Rigidbody may join later in the same activation; only a missing one is a fault.
        if (body == nullptr && !warnedNoBody_) {
            GetLog().Warning("[physics] " + Path() + ": needs a Rigidbody on its object to drive");
            warnedNoBody_ = true;
        }
        return false;
    }
    const float halfTrack = Positive(trackWidth, 1.7f) / 2;
    const float halfBase = Positive(wheelBase, 2.4f) / 2;
    const float sag = kGravity / (kWheelCount * kStiffness);
    std::vector<RaycastWheel> layout;
    for (int i = 0; i < kWheelCount; ++i) {
        const bool front = i < 2;
        RaycastWheel wheel;
        wheel.front = front;
        wheel.radius = Positive(front ? frontWheelRadius : rearWheelRadius, 0.5f);
        wheel.restLength = kRestLength;
        // The tyres stand on the object's origin plane once the springs carry the tractor.
        wheel.connection = Vec3(i % 2 == 0 ? -halfTrack : halfTrack, wheel.radius + kRestLength - sag,
                                front ? -halfBase : halfBase);
        wheel.stiffness = kStiffness;
        wheel.dampingCompression = kDampingCompression;
        wheel.dampingRelaxation = kDampingRelaxation;
        wheel.frictionSlip = kFrictionSlip;
        wheel.rollInfluence = kRollInfluence;
        layout.push_back(wheel);
    }
    vehicle_ = world.AddVehicle(*body, layout);
    if (vehicle_ == 0 && !warnedNoBody_) {
        GetLog().Warning("[physics] " + Path() + ": its Rigidbody must be dynamic to drive");
        warnedNoBody_ = true;
    }
    return vehicle_ != 0;
}

VehicleInput VehicleController::GatherInput() const {
    VehicleInput combined = input_;
    const InputState* devices = GetEngine().FindSystem<InputState>();
    if (devices == nullptr) {
        return combined;
    }
    if (readDeviceInput) {
        combined = CombineInputs(combined, ReadDeviceInput(*devices));
    }
    if (const VehicleSettings* settings = GetEngine().FindSystem<VehicleSettings>();
        settings != nullptr && settings->SteersFromTilt()) {
        combined.steer = GetEngine().System<SteeringTuning>().TiltSteer(devices->Tilt());
    }
    return combined;
}

void VehicleController::Drive(const VehicleInput& input) {
    PhysicsWorld& world = GetEngine().System<PhysicsWorld>();
    const Rigidbody& body = *Body();
    const float mass = Positive(body.mass, 1.0f);
    const float step = static_cast<float>(Time::fixedDeltaTime);
    const float speed = ForwardSpeed();
    const float top = Positive(topSpeed, 8.0f);

    // Negative throttle asks for the same as the brake: slow down, then back up.
    const float forward = std::max(0.0f, input.throttle);
    const float backward = std::max(input.brake, -input.throttle);
    float drive = 0;    // -1..1 of full engine force, positive forwards
    float braking = 0;  // 0..1 of full brake
    if (forward > 0) {
        reversing_ = false;
        if (speed < -kStandstill) {
            braking = forward;
        } else {
            drive = forward * DriveFade(speed, top);
        }
    } else if (backward > 0) {
        if (speed > kStandstill && !reversing_) {
            braking = backward;
        } else {
            reversing_ = true;
            drive = -backward * DriveFade(-speed, Positive(reverseSpeed, 3.0f));
        }
    } else {
        reversing_ = reversing_ && speed < -kStandstill;
        // Engine braking, and a parking brake once it stands: a raycast vehicle would creep.
        braking = std::abs(speed) < kStandstill ? 1.0f : kEngineBraking;
    }

    const float engineForce = mass * Positive(acceleration, 2.5f) * drive / kWheelCount;
    const float brakeImpulse = mass * Positive(brakeStrength, 6.0f) * braking * step / kWheelCount;

    const float steerStep = kSteerRate * step;
    wheelSteer_ += std::clamp(input.steer - wheelSteer_, -steerStep, steerStep);
    const float lock = glm::radians(std::clamp(steering, 0.0f, 60.0f)) *
                       (1.0f - (1.0f - kSteerAtTopSpeed) * std::min(1.0f, std::abs(speed) / top));
    // The wheels' angle turns left when positive; the input's steer turns right.
    const float angle = -wheelSteer_ * lock;

    for (int i = 0; i < kWheelCount; ++i) {
        const bool front = i < 2;
        world.ControlWheel(vehicle_, i, engineForce, engineForce != 0 ? 0.0f : brakeImpulse,
                           front ? angle : 0.0f);
    }
}

}  // namespace furrow
