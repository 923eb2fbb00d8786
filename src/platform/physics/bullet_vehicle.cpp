/*
 * Runs a Bullet raycast vehicle on a rigid body owned elsewhere. The constructor turns wheel
 * descriptions into Bullet wheels and registers the vehicle as a world action, so a world step
 * casts the wheel rays through the raycaster and applies what Control last set. Pose reads back
 * the wheel state. The world and the chassis must outlive the vehicle.
 */
#include "platform/physics/bullet_vehicle.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/bullet_math.h"

namespace furrow {

namespace {

constexpr float kGravity = 9.81f;

class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& skip)
        : ClosestRayResultCallback(from, to), skip_(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Triggers have no contact response, so this drops them along with the chassis before the
        // base class checks the group and mask filters.
        if (object == &skip_ || !object->hasContactResponse()) {
            return false;
        }
        return ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject& skip_;
};

}  // namespace

void* SolidRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    SolidRayCallback ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) {
        return nullptr;
    }
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet only tests the pointer for null and then treats the ground as fixed.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

BulletVehicle::BulletVehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis, std::uint64_t bodyId,
                             const std::vector<RaycastWheel>& wheels, Vec3 centerOfMassOffset)
    : world_(world), bodyId_(bodyId), raycaster_(world, chassis) {
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, &chassis, &raycaster_);
    // Right is +X, up +Y; the axle along +X makes the wheels roll towards -Z, the engine's forward.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const RaycastWheel& wheel : wheels) {
        // Bullet measures from the chassis frame, which sits at the centre of mass, so the offset
        // comes off each mount.
        const btVector3 connection = ToBullet(wheel.connection - centerOfMassOffset);
        btWheelInfo& info = vehicle_->addWheel(connection, btVector3(0, -1, 0), btVector3(1, 0, 0),
                                               wheel.restLength, wheel.radius, tuning_, wheel.front);
        info.m_suspensionStiffness = wheel.stiffness;
        info.m_wheelsDampingRelaxation = wheel.dampingRelaxation;
        info.m_wheelsDampingCompression = wheel.dampingCompression;
        info.m_frictionSlip = wheel.frictionSlip;
        info.m_rollInfluence = wheel.rollInfluence;
        // In centimetres: a rest length of 0.3 m allows 30 cm, enough to compress the spring
        // fully.
        info.m_maxSuspensionTravelCm = wheel.restLength * 100.0f;
    }
    // Wheel forces do not wake a sleeping body, so the chassis is kept from sleeping.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world_.addAction(vehicle_.get());
}

BulletVehicle::~BulletVehicle() {
    // The world holds a plain pointer to the action, which must go before vehicle_ is freed.
    world_.removeAction(vehicle_.get());
}

void BulletVehicle::Control(int wheel, float engineForce, float brakeImpulse, float steering) {
    // Bullet's default cap (6000 N) would let a tractor of several tonnes sit on its axles; the
    // body's mass may change while the vehicle exists.
    const btScalar inverseMass = vehicle_->getRigidBody()->getInvMass();
    const btScalar mass = inverseMass > 0 ? 1 / inverseMass : 1;
    // A 4000 kg body gets 4000 * 9.81 * 2 = 78480 N per wheel, twice its whole weight.
    vehicle_->getWheelInfo(wheel).m_maxSuspensionForce = mass * kGravity * 2;
    vehicle_->applyEngineForce(engineForce, wheel);
    vehicle_->setBrake(brakeImpulse, wheel);
    vehicle_->setSteeringValue(steering, wheel);
}

WheelPose BulletVehicle::Pose(int wheel) const {
    const btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    const btTransform& chassis = vehicle_->getRigidBody()->getCenterOfMassTransform();
    WheelPose pose;
    const btVector3 centre = info.m_raycastInfo.m_hardPointWS +
                             info.m_raycastInfo.m_wheelDirectionWS * info.m_raycastInfo.m_suspensionLength;
    pose.position = FromBullet(centre);
    // Rolling forward turns the wheel backwards about +X (its top moves towards -Z).
    const Quat local = glm::angleAxis(static_cast<float>(info.m_steering), Vec3(0, 1, 0)) *
                       glm::angleAxis(-static_cast<float>(info.m_rotation), Vec3(1, 0, 0));
    // Read from the right: spin first, then steering, then the chassis, so the wheel spins about
    // its steered axle.
    pose.rotation = FromBullet(chassis.getRotation()) * local;
    pose.grounded = info.m_raycastInfo.m_isInContact;
    return pose;
}

}  // namespace furrow
