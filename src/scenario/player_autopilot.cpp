/*
 * Finds the one live vehicle or walker in the harness's scene and moves it to places by ticking
 * the harness frame by frame. DriveTo, WalkTo and Visit choose the mover and the goals; Guide and
 * Walk each carry out one leg as a predicate given to TickUntil, which sets the next pose or stick
 * input and says whether the goal is reached. Steered driving is handed over to SteeredDriver.
 * Since the game runs on between calls of the predicate, movers and goals are held through Ref and
 * tested before use. Time limits are in real seconds, while speeds and the stuck check go by game
 * time.
 */
#include "scenario/player_autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/vehicle/character_mover.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/obstacle_map.h"
#include "scenario/path_planner.h"
#include "scenario/play_harness.h"
#include "scenario/play_harness_error.h"
#include "scenario/script_values.h"
#include "scenario/steered_driver.h"

namespace furrow {

namespace {

// Real seconds a move may take beyond what its distance needs at its speed (slow motion, walls).
constexpr double kSpareSeconds = 30;
// A walk that gains less than this many metres in a second of game time is stuck.
constexpr float kStuckMetres = 0.05f;
// Metres from a corner of its way at which the walking player turns to the next.
constexpr float kWalkCorner = 0.3f;
// Metres kept between an obstacle and a walker's capsule.
constexpr float kWalkRoom = 0.15f;
// Metres of a walker without a capsule.
constexpr float kWalkerHeight = 1.8f;

// Sums the legs from `from` through the corners in order; `from` is a copy that moves along as the
// previous corner. From (0,0) through (3,0) and (3,4) it gives 3 + 4 = 7, and an empty way gives
// 0.
float WayLength(Vec2 from, const std::vector<Vec2>& way) {
    float length = 0;
    for (const Vec2& corner : way) {
        length += glm::length(corner - from);
        from = corner;
    }
    return length;
}

// Drops the height, so that distances are measured over the ground and headings stay horizontal on
// slopes.
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Adds an object's own component before those of its children, and goes down into the children
// even where the object itself has no live one.
template <class T>
void CollectLive(const SceneObject& object, std::vector<T*>& found) {
    if (T* component = object.GetComponent<T>(); component != nullptr && component->IsLive()) {
        found.push_back(component);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectLive(object.Child(i), found);
    }
}

// Collects over all roots before it decides, so that the error for several live components can
// name the path of each. None at all is a plain nullptr, which the callers turn into their own
// message.
template <class T>
T* UniqueLive(const Scene& scene, const char* what) {
    std::vector<T*> found;
    for (int i = 0; i < scene.RootCount(); ++i) {
        CollectLive(scene.Root(i), found);
    }
    if (found.size() > 1) {
        std::string message = std::to_string(found.size()) + " " + what + "s are live:";
        for (const T* component : found) {
            message += " " + component->Object().Path();
        }
        throw PlayHarnessError(message);
    }
    return found.empty() ? nullptr : found.front();
}

// The rotation about +Y that turns forward (-Z) towards `direction` (horizontal, not zero).
Quat Facing(Vec3 direction) {
    // Both parts are negated because forward is -Z: the direction (1,0,0) gives atan2(-1, 0) = -90
    // degrees, which turns -Z onto +X.
    return glm::angleAxis(std::atan2(-direction.x, -direction.z), Vec3(0, 1, 0));
}

// An inactive object ends the search of its whole branch, so nothing below it is found, whatever
// its tag.
void CollectTagged(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& found) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (object.CompareTag(tag)) {
        found.push_back(&object);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectTagged(object.Child(i), tag, found);
    }
}

}  // namespace

std::vector<Ref<SceneObject>> PlayerAutopilot::Tagged(std::string_view tag, const SceneObject& mover) const {
    std::vector<SceneObject*> tagged;
    for (int i = 0; i < harness_.GetScene().RootCount(); ++i) {
        CollectTagged(harness_.GetScene().Root(i), tag, tagged);
    }
    // The mover may carry the tag itself or on a part; such a goal would travel along with it.
    std::erase_if(tagged,
                  [&](const SceneObject* object) { return object == &mover || mover.IsAncestorOf(*object); });
    if (tagged.empty()) {
        throw PlayHarnessError("no active object is tagged " + std::string(tag));
    }
    // Handed out as Refs because the objects may be destroyed while the mover is on its way to
    // them.
    return {tagged.begin(), tagged.end()};
}

VehicleController* PlayerAutopilot::ActiveVehicle() const {
    return UniqueLive<VehicleController>(harness_.GetScene(), "vehicle");
}

CharacterMover* PlayerAutopilot::OnFootPlayer() const {
    return UniqueLive<CharacterMover>(harness_.GetScene(), "on-foot player");
}

void PlayerAutopilot::DriveTo(SceneObject& goal, float speed, Driving driving) {
    VehicleController* vehicle = ActiveVehicle();
    if (vehicle == nullptr) {
        throw PlayHarnessError("no vehicle is live to drive");
    }
    if (driving == Driving::Guided) {
        Guide(*vehicle, goal.Position(), speed);
        return;
    }
    SteeredDriver(harness_, *vehicle, speed).DriveTo(goal);
}

void PlayerAutopilot::WalkTo(SceneObject& goal) {
    CharacterMover* walker = OnFootPlayer();
    if (walker == nullptr) {
        throw PlayHarnessError("no on-foot player is live to walk");
    }
    Walk(*walker, goal.Position());
}

int PlayerAutopilot::Visit(std::string_view tag, float speed, Driving driving) {
    VehicleController* vehicle = ActiveVehicle();
    // The steered driver gets the whole set at once and chooses the order itself; the loop below
    // serves guided vehicles and walkers.
    if (vehicle != nullptr && driving == Driving::Steered) {
        return SteeredDriver(harness_, *vehicle, speed).Visit(Tagged(tag, vehicle->Object()));
    }
    // A live vehicle takes precedence. The walker is not even looked up then, so several live
    // walkers are an error only when no vehicle is live.
    CharacterMover* walker = vehicle == nullptr ? OnFootPlayer() : nullptr;
    if (vehicle == nullptr && walker == nullptr) {
        throw PlayHarnessError("no vehicle or on-foot player is live to visit " + std::string(tag));
    }
    SceneObject& mover = vehicle != nullptr ? vehicle->Object() : walker->Object();
    // The goals are fixed here: an object that gets the tag or becomes active later in the visit
    // is not added.
    std::vector<Ref<SceneObject>> remaining = Tagged(tag, mover);
    int reached = 0;
    // Starting from the mover's own forward gives the last leg a direction even if every goal lies
    // right where the mover stands.
    Vec3 heading = mover.Forward();
    while (true) {
        // Must come before the nearest is picked, because the comparison dereferences each Ref.
        // Objects collected while passing through them on an earlier leg drop out here.
        std::erase_if(remaining,
                      [](const Ref<SceneObject>& object) { return !object || !object->ActiveInHierarchy(); });
        if (remaining.empty()) {
            break;
        }
        const Vec3 here = Flat(mover.Position());
        const auto nearest =
            std::min_element(remaining.begin(), remaining.end(), [&](const auto& a, const auto& b) {
                return glm::length(Flat(a->Position()) - here) < glm::length(Flat(b->Position()) - here);
            });
        SceneObject& next = **nearest;
        // `next` refers to the scene object, not to the list entry, so it outlives the erase. Its
        // position is copied before the leg starts, as the object may vanish on contact.
        remaining.erase(nearest);
        const Vec3 goal = next.Position();
        // Within a millimetre there is no usable direction, and normalizing a zero vector would
        // give NaN; the heading of the previous leg stays.
        if (glm::length(Flat(goal) - here) > 1e-3f) {
            heading = glm::normalize(Flat(goal) - here);
        }
        // Counted before the leg is made, so an object whose walk ends with climbing into a
        // vehicle is included in the early return below.
        ++reached;
        if (vehicle != nullptr) {
            Guide(*vehicle, goal, speed);
        } else if (!Walk(*walker, goal)) {
            return reached;
        }
    }
    // Goes on along the last heading: a last leg along +X that ends at x = 10 continues to x = 14.
    const Vec3 beyond = mover.Position() + heading * kLeaveMetres;
    if (vehicle != nullptr) {
        Guide(*vehicle, beyond, speed);
    } else {
        Walk(*walker, beyond);
    }
    return reached;
}

// Sets the pose directly, one step per frame, and throws if the vehicle is destroyed or the time
// limit runs out.
void PlayerAutopilot::Guide(VehicleController& vehicle, Vec3 goal, float speed) {
    const float metresPerSecond = speed > 0 ? speed : vehicle.topSpeed;
    SceneObject& object = vehicle.Object();
    Ref<VehicleController> alive(vehicle);
    const double distance = glm::length(Flat(goal - object.Position()));
    // A hundred times the time needed at full time scale, plus the spare: 50 m at 10 m/s gives 5 *
    // 100 + 30 = 530 s. That leaves enough for slow motion down to a time scale of 0.01.
    const double limit = distance / metresPerSecond * 100 + kSpareSeconds;
    // Held at the height it starts from: with its velocity cleared every frame the body would
    // otherwise sag onto its chassis, scrape the ground and be turned by it.
    const float height = object.Position().y;
    const bool arrived = harness_.TickUntil(
        [&] {
            if (!alive) {
                throw PlayHarnessError("the vehicle was destroyed on its way");
            }
            const Vec3 position = object.Position();
            const Vec3 toGoal = Flat(goal - position);
            const float left = glm::length(toGoal);
            // Ends the leg before the division by `left` below could divide by zero.
            if (left < 1e-4f) {
                return true;
            }
            // One frame's travel in game time, cut to what is left so that the vehicle lands on
            // the goal instead of swinging back and forth across it. At time scale 0 the step is 0
            // and the vehicle waits.
            const float step = std::min(left, metresPerSecond * static_cast<float>(harness_.TimeScale()) *
                                                  static_cast<float>(PlayHarness::kFrameSeconds));
            object.SetRotation(Facing(toGoal));
            Vec3 next = position + toGoal / left * step;
            next.y = height;
            object.SetPosition(next);
            // Clears what gravity and contacts added since the last frame, so that the body's own
            // motion doesn't add to the poses set here.
            if (Rigidbody* body = object.GetComponent<Rigidbody>()) {
                body->SetVelocity({0, 0, 0});
                body->SetAngularVelocity({0, 0, 0});
            }
            return false;
        },
        limit);
    if (!arrived) {
        throw PlayHarnessError("the vehicle did not get there: " +
                               NumberValue(glm::length(Flat(goal - object.Position()))) + " m left");
    }
    // Gives the game one more frame with the vehicle at its goal before the next leg or script
    // line.
    harness_.Tick();
}

bool PlayerAutopilot::ClimbedIn(const Ref<CharacterMover>& walker) {
    // The walker must still exist but no longer be live. A destroyed one gives false, so that Walk
    // goes on to its own check and throws.
    return walker && !walker->IsLive();
}

bool PlayerAutopilot::Walk(CharacterMover& walker, Vec3 goal) {
    SceneObject& object = walker.Object();
    const Ref<CharacterMover> alive(walker);
    const auto* capsule = object.GetComponent<CapsuleCollider>();
    // The planner treats the walker as a disc of this radius; without a capsule it is 0.35 + 0.15
    // = 0.5 m.
    const float radius = (capsule != nullptr ? capsule->radius : 0.35f) + kWalkRoom;
    const float height = capsule != nullptr ? capsule->height : kWalkerHeight;
    // Bottom of the capsule in world height: an object at y = 0 with its centre 0.9 up and a
    // height of 1.8 has its feet at 0. Without a capsule the position counts as the middle of the
    // body.
    const float feet = object.Position().y + (capsule != nullptr ? capsule->center.y : 0) - height / 2;
    const ObstacleMap map = ObstacleMap::Survey(harness_.GetScene(), object, feet, height);
    std::vector<Vec2> way = PathPlanner(map, radius).Plan(Ground(object.Position()), Ground(goal));
    // Also guarantees that way.back() here and way[corner] in the loop have an element to read.
    if (way.empty()) {
        throw PlayHarnessError("the on-foot player finds no way out of where it stands");
    }
    // A goal in a wall is walked at all the same, up to the wall.
    if (glm::length(way.back() - Ground(goal)) > kWalkArrival) {
        way.push_back(Ground(goal));
    }
    std::size_t corner = 0;
    // Starting at the maximum makes the first frame count as progress, which sets bestAt.
    float best = std::numeric_limits<float>::max();
    double bestAt = harness_.GameSeconds();
    const double distance = WayLength(Ground(object.Position()), way);
    bool climbedIn = false;
    const bool arrived = harness_.TickUntil(
        [&] {
            if (ClimbedIn(alive)) {
                climbedIn = true;
                return true;
            }
            if (!alive) {
                throw PlayHarnessError("the on-foot player was destroyed on its way");
            }
            Vec2 toCorner = way[corner] - Ground(object.Position());
            // Corners in between are passed at the looser 0.3 m, so the walker rounds them without
            // stopping. The best distance is reset because the next corner is usually farther
            // away, which would otherwise look like no headway.
            if (corner + 1 < way.size() && glm::length(toCorner) <= kWalkCorner) {
                ++corner;
                best = std::numeric_limits<float>::max();
                toCorner = way[corner] - Ground(object.Position());
            }
            const float left = glm::length(toCorner);
            if (corner + 1 == way.size() && left <= kWalkArrival) {
                return true;
            }
            // Progress is measured against the best distance so far, not the last frame, so slow
            // gains add up: from 2.00 m, 1.96 doesn't renew the clock but 1.94 does. Game time
            // keeps slow motion from passing for being stuck.
            if (left < best - kStuckMetres) {
                best = left;
                bestAt = harness_.GameSeconds();
            } else if (harness_.GameSeconds() - bestAt > 1) {
                throw PlayHarnessError("the on-foot player is stuck " +
                                       NumberValue(glm::length(Ground(goal - object.Position()))) +
                                       " m from its goal");
            }
            walker.SetMoveInput(walker.StickTowards(Vec3(toCorner.x, 0, toCorner.y)));
            return false;
        },
        distance / walker.walkSpeed * 100 + kSpareSeconds);
    // Releases the stick after arrival, climbing in or a timeout, as the walker would otherwise
    // keep the last input. The Ref is tested because the walker may be gone by now.
    if (alive) {
        alive->SetMoveInput({0, 0});
    }
    if (!arrived) {
        throw PlayHarnessError("the on-foot player did not get there: " +
                               NumberValue(glm::length(Ground(goal - object.Position()))) + " m left");
    }
    harness_.Tick();
    return !climbedIn;
}

}  // namespace furrow
