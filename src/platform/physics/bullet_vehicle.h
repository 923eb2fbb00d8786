#pragma once

// Internal to the physics folder (see bullet_world.h).

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/raycast_wheel.h"

namespace furrow {

// The wheels' rays: they stand on solid colliders only, never on triggers (a crop field is made
// of trigger boxes) and never on the vehicle's own body.
class SolidRaycaster : public btVehicleRaycaster {
public:
    SolidRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

// A Bullet raycast vehicle on a registered rigid body, added to the world as an action.
class BulletVehicle {
public:
    BulletVehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis, std::uint64_t bodyId,
                  const std::vector<RaycastWheel>& wheels, Vec3 centerOfMassOffset);
    ~BulletVehicle();
    BulletVehicle(const BulletVehicle&) = delete;
    BulletVehicle& operator=(const BulletVehicle&) = delete;

    std::uint64_t BodyId() const { return bodyId_; }
    int WheelCount() const { return vehicle_->getNumWheels(); }
    // Newtons along the wheel's heading, braking impulse in newton-seconds per step, steering in
    // radians (positive turns left, as Bullet has it).
    void Control(int wheel, float engineForce, float brakeImpulse, float steering);
    WheelPose Pose(int wheel) const;

private:
    btDiscreteDynamicsWorld& world_;
    std::uint64_t bodyId_;
    SolidRaycaster raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace furrow
