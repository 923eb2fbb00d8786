/*
 * Walks a character in the physics step. The longest of several sticks is turned into a world
 * direction, which an input tape may replace; the capsule is then swept along it, the object moved
 * by what the sweep allowed, and only afterwards turned. The heading a stick is read in is kept
 * between steps for as long as the stick holds its direction, and is forgotten once the walk
 * stops. StickTowards goes the opposite way, from a world direction to a stick, and relies on that
 * same heading.
 */
#include "platform/vehicle/character_mover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/replay/input_tape.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace furrow {

namespace {

// Distance kept from what the capsule hits (metres), so that the next sweep starts clear of it.
constexpr float kSkin = 0.01f;
// Sweeps allowed in one step: the first is the plain move, the others follow what is left after a
// wall, enough for a corner of two. Motion still left after the last one is dropped.
constexpr int kSlideIterations = 3;
// A stick turned further than this from the direction it was pressed in is a new direction, read
// in the view's heading of that moment (a key added or let go turns it by 45 degrees).
constexpr float kNewDirection = glm::radians(30.0f);

Vec3 Flat(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

// Inverse of the forward in StickDirection: 0 faces -Z and angles grow about +Y, so (-1, 0, 0)
// gives 90 degrees. The y part is ignored.
float Yaw(Vec3 direction) {
    return std::atan2(-direction.x, -direction.z);
}

// The world direction of `stick` read in `heading` (+y is the heading's forward, +x its right).
Vec3 StickDirection(Vec2 stick, float heading) {
    const Vec3 forward(-std::sin(heading), 0, -std::cos(heading));
    const Vec3 right(-forward.z, 0, forward.x);
    return forward * stick.y + right * stick.x;
}

}  // namespace

void CharacterMover::Describe(TypeBuilder<CharacterMover>& type) {
    type.Field("walkSpeed", &CharacterMover::walkSpeed);
    type.Field("turnSpeed", &CharacterMover::turnSpeed);
    type.Field("viewFrom", &CharacterMover::viewFrom);
    type.Field("readDeviceInput", &CharacterMover::readDeviceInput);
}

// One NaN or infinite component discards the whole stick, as it would otherwise spread into the
// object's position. A longer stick is cut to length 1, (3, 4) to (0.6, 0.8); a shorter one keeps
// its length and so walks slower.
void CharacterMover::SetMoveInput(Vec2 stick) {
    const bool finite = std::isfinite(stick.x) && std::isfinite(stick.y);
    stick_ = finite && glm::length(stick) > 1 ? glm::normalize(stick) : (finite ? stick : Vec2(0));
}

void CharacterMover::OnPhysicsStep() {
    const auto* capsule = Object().GetComponent<CapsuleCollider>();
    const auto* body = Object().GetComponent<Rigidbody>();
    if (capsule == nullptr || body == nullptr || !body->isKinematic) {
        if (!warned_) {
            GetLog().Warning("[physics] " + Path() +
                             ": needs a CapsuleCollider and a kinematic Rigidbody to walk");
            warned_ = true;
        }
        return;
    }
    const float seconds = static_cast<float>(Time::fixedDeltaTime);
    const Vec2 stick = GatherInput();
    // Cleared before the return for a resting stick, so that standing still does not report the
    // last step's speed.
    velocity_ = Vec3(0);
    Vec3 direction(0);
    if (glm::length(stick) >= 1e-3f) {
        direction = StickDirection(stick, StickHeading(stick));
    }
    // A recorded run walks the world direction on its tape, whatever the view does meanwhile.
    if (InputTape* tape = GetEngine().FindSystem<InputTape>()) {
        direction = tape->Walk(direction);
    }
    if (glm::length(direction) < 1e-3f) {
        // Forgetting the direction makes the next press read the view's heading afresh.
        stickDirection_.reset();
        return;
    }
    const Vec3 motion = direction * std::max(0.0f, walkSpeed) * seconds;

    const Vec3 centre = Object().Position() + Object().Rotation() * capsule->center;
    const Vec3 reached = Slide(*capsule, *body, centre, motion);
    // The sweep follows the capsule's centre, which may lie away from the object's origin, so the
    // object takes over the displacement and not the point reached.
    Object().SetPosition(Object().Position() + (reached - centre));
    // Measured from the distance really covered: walking straight into a wall reports about 0, not
    // walkSpeed.
    velocity_ = (reached - centre) / seconds;
    TurnTowards(direction, seconds);
}

Vec2 CharacterMover::StickTowards(Vec3 direction) const {
    const Vec3 flat = Flat(direction);
    if (glm::length(flat) < 1e-6f) {
        return Vec2(0);
    }
    const float heading = stickDirection_ ? stickHeading_ : ViewHeading();
    const Vec3 forward = StickDirection(Vec2(0, 1), heading);
    const Vec3 right = StickDirection(Vec2(1, 0), heading);
    return glm::normalize(Vec2(glm::dot(flat, right), glm::dot(flat, forward)));
}

float CharacterMover::ViewHeading() const {
    const SceneObject* view = viewFrom.Get();
    // A view looking straight up or down has no usable horizontal direction and counts as heading
    // 0, like an empty one.
    if (view == nullptr || glm::length(Flat(view->Forward())) < 1e-3f) {
        return 0;
    }
    return Yaw(view->Forward());
}

float CharacterMover::StickHeading(Vec2 stick) {
    const float direction = std::atan2(stick.x, stick.y);
    // The remainder takes the short way round, so 170 and -170 degrees are 20 apart, not 340. The
    // comparison is with the direction last stored, not that of the previous step, so a slow turn
    // adds up until it passes the limit.
    if (!stickDirection_ ||
        std::abs(std::remainder(direction - *stickDirection_, 2 * glm::pi<float>())) > kNewDirection) {
        stickHeading_ = ViewHeading();
        stickDirection_ = direction;
    }
    return stickHeading_;
}

Vec2 CharacterMover::GatherInput() const {
    Vec2 stick = stick_;
    const InputState* input = GetEngine().FindSystem<InputState>();
    if (!readDeviceInput || input == nullptr) {
        return stick;
    }
    // The driving actions walk: drive forward, brake back, steer sideways.
    const Vec2 actions(input->Value(InputAction::SteerRight) - input->Value(InputAction::SteerLeft),
                       input->Value(InputAction::Drive) - input->Value(InputAction::Brake));
    // The longest stick wins and nothing is summed; on a tie the earlier source stays, beginning
    // with the one from SetMoveInput.
    for (const Vec2 other : {actions, input->Stick(), input->TouchStickValue()}) {
        if (glm::length(other) > glm::length(stick)) {
            stick = other;
        }
    }
    // Drive and steer right together give (1, 1), length 1.41; without this a diagonal would be
    // faster than a straight walk.
    return glm::length(stick) > 1 ? glm::normalize(stick) : stick;
}

Vec3 CharacterMover::Slide(const CapsuleCollider& capsule, const Rigidbody& body, Vec3 from,
                           Vec3 motion) const {
    const PhysicsWorld& world = GetEngine().System<PhysicsWorld>();
    const float radius = capsule.Shape().radius;
    const float height = capsule.Shape().height;
    Vec3 position = from;
    for (int i = 0; i < kSlideIterations && glm::length(motion) > 1e-5f; ++i) {
        const auto hit = world.SweepCapsule(radius, height, position, position + motion, &body);
        if (!hit) {
            return position + motion;
        }
        const float length = glm::length(motion);
        // A motion of 0.05 m hit at fraction 0.5 travels 0.025 - 0.01 = 0.015 m and leaves 0.035 m
        // to slide. Closer than the skin, travel is 0 and never a step back.
        const float travel = std::max(0.0f, hit->fraction * length - kSkin);
        position += motion * (travel / length);
        // What is left runs along the wall; walls only push sideways, never up or down.
        Vec3 normal = Flat(hit->normal);
        // A hit from straight above or below has no sideways normal to slide along, so the move
        // ends here.
        if (glm::length(normal) < 1e-3f) {
            return position;
        }
        normal = glm::normalize(normal);
        const Vec3 rest = motion * (1.0f - travel / length);
        // Taking away the part that runs into the wall leaves the part along it; head-on nothing
        // remains and the loop ends.
        motion = rest - normal * glm::dot(rest, normal);
    }
    return position;
}

void CharacterMover::TurnTowards(Vec3 direction, float seconds) {
    const float current = Yaw(Object().Forward());
    const float wanted = Yaw(direction);
    // From 170 to -170 degrees this is +20, the short way. At 200 degrees per second and a step of
    // 0.02 s the turn is limited to 4, giving 174.
    const float difference = std::remainder(wanted - current, 2 * glm::pi<float>());
    const float most = glm::radians(std::max(0.0f, turnSpeed)) * seconds;
    const float turned = current + std::clamp(difference, -most, most);
    // The rotation is rebuilt from yaw alone, so a tilt the object had is lost.
    Object().SetRotation(glm::angleAxis(turned, Vec3(0, 1, 0)));
}

}  // namespace furrow
