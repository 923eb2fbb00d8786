#include "scenario/player_autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/vehicle/character_mover.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/drive_planner.h"
#include "scenario/obstacle_map.h"
#include "scenario/path_planner.h"
#include "scenario/play_harness.h"
#include "scenario/play_harness_error.h"
#include "scenario/script_values.h"
#include "scenario/vehicle_pilot.h"

namespace furrow {

namespace {

// Real seconds a move may take beyond what its distance needs at its speed (slow motion, walls).
constexpr double kSpareSeconds = 30;
// A walk that gains less than this many metres in a second of game time is stuck.
constexpr float kStuckMetres = 0.05f;
// Metres from a corner of its way at which the walking player turns to the next.
constexpr float kWalkCorner = 0.3f;
// Metres kept between an obstacle and a walker's capsule or a tractor's side.
constexpr float kWalkRoom = 0.15f;
constexpr float kDriveRoom = 0.55f;
// Metres of the height band in which a tractor meets obstacles, and of a walker without a capsule.
constexpr float kTractorHeight = 2.5f;
constexpr float kWalkerHeight = 1.8f;
// Metres per second whose turning circle the drive planner keeps to.
constexpr float kPlanningSpeed = 2.0f;
// Metres of the straight run in at a steered stop, along the goal's forward, when there is room.
constexpr float kRunIn = 8.0f;
// Metres a steered tractor comes within a visited object before heading for the next.
constexpr float kVisitReach = 1.0f;
// Rounds of a steered visit: the objects still in play after one are driven to again.
constexpr int kVisitRounds = 3;
// Game seconds a steered drive may take beyond what its way needs at its speed.
constexpr double kSpareGameSeconds = 20;

Vec2 Ground(Vec3 v) {
    return {v.x, v.z};
}

// Whether a visited object is still to be done: switched on, with a collider that counts.
bool InPlay(const Ref<SceneObject>& object) {
    if (!object || !object->ActiveInHierarchy()) {
        return false;
    }
    const Collider* collider = object->GetComponent<Collider>();
    return collider == nullptr || collider->InWorld();
}

// Half the width of the tractor's solid body, from its colliders (its track when it has none).
float HalfWidth(const VehicleController& vehicle) {
    float half = 0;
    const SceneObject& object = vehicle.Object();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (const auto* box = dynamic_cast<const BoxCollider*>(&object.ComponentAt(i));
            box && !box->isTrigger) {
            half = std::max(half, std::abs(box->size.x * object.LocalScale().x) / 2);
        }
    }
    return half > 0 ? half : vehicle.trackWidth / 2;
}

// Half the length of the tractor's solid body along its forward axis.
float HalfLength(const VehicleController& vehicle) {
    float half = 0;
    const SceneObject& object = vehicle.Object();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (const auto* box = dynamic_cast<const BoxCollider*>(&object.ComponentAt(i));
            box && !box->isTrigger) {
            half =
                std::max(half, std::abs(box->size.z * object.LocalScale().z) / 2 + std::abs(box->center.z));
        }
    }
    return half > 0 ? half : vehicle.wheelBase / 2 + vehicle.frontWheelRadius;
}

// The least clearance along the arc that leaves `from` along `heading` and runs through `goal` (the
// way a pursuit of the goal alone drives), looked at every 20 cm; negative when the arc is tighter
// than `radius`, the tightest turn, or runs more than half round.
float PursuitArcClearance(const ObstacleMap& map, Vec2 from, Vec2 heading, Vec2 goal, float radius) {
    const Vec2 offset = goal - from;
    const float distance = glm::length(offset);
    if (distance < 1e-3f || glm::length(heading) < 1e-3f) {
        return map.Clearance(from);
    }
    heading = glm::normalize(heading);
    const Vec2 right(-heading.y, heading.x);
    const float side = glm::dot(offset, right);
    const float ahead = glm::dot(offset, heading);
    const float curvature = 2 * side / (distance * distance);
    if (ahead <= 0 || std::abs(curvature) * radius > 1) {
        return -1;
    }
    const float turn = 2 * std::atan2(std::abs(side), ahead);
    const float length = std::abs(curvature) < 1e-4f ? distance : turn / std::abs(curvature);
    const int steps = std::max(1, static_cast<int>(length / 0.2f));
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i <= steps; ++i) {
        const float along = length * static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 point = std::abs(curvature) < 1e-4f
                               ? from + heading * along
                               : from + heading * (std::sin(curvature * along) / curvature) +
                                     right * ((1 - std::cos(curvature * along)) / curvature);
        least = std::min(least, map.Clearance(point));
    }
    return least;
}

float WayLength(Vec2 from, const std::vector<Vec2>& way) {
    float length = 0;
    for (const Vec2& corner : way) {
        length += glm::length(corner - from);
        from = corner;
    }
    return length;
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

template <class T>
void CollectLive(const SceneObject& object, std::vector<T*>& found) {
    if (T* component = object.GetComponent<T>(); component != nullptr && component->IsLive()) {
        found.push_back(component);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectLive(object.Child(i), found);
    }
}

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
    return glm::angleAxis(std::atan2(-direction.x, -direction.z), Vec3(0, 1, 0));
}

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
    const Vec2 end = Ground(goal.Position());
    Vec2 arrival = Ground(goal.Forward());
    if (glm::length(arrival) > 1e-3f) {
        // In along the goal's forward when the way in line with it is clear, as into a bay.
        arrival = glm::normalize(arrival);
        const ObstacleMap map = ObstacleMap::Survey(harness_.GetScene(), vehicle->Object(),
                                                    vehicle->Object().Position().y, kTractorHeight);
        if (map.ClearanceAlong(end - arrival * kRunIn, end) < HalfWidth(*vehicle) + kWalkRoom) {
            arrival = Vec2(0);
        }
    }
    Steer(*vehicle, end, arrival, true, speed, [] { return false; });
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
    if (vehicle != nullptr && driving == Driving::Steered) {
        return VisitSteered(*vehicle, tag, speed);
    }
    CharacterMover* walker = vehicle == nullptr ? OnFootPlayer() : nullptr;
    if (vehicle == nullptr && walker == nullptr) {
        throw PlayHarnessError("no vehicle or on-foot player is live to visit " + std::string(tag));
    }
    SceneObject& mover = vehicle != nullptr ? vehicle->Object() : walker->Object();
    std::vector<Ref<SceneObject>> remaining;
    std::vector<SceneObject*> tagged;
    for (int i = 0; i < harness_.GetScene().RootCount(); ++i) {
        CollectTagged(harness_.GetScene().Root(i), tag, tagged);
    }
    std::erase_if(tagged,
                  [&](const SceneObject* object) { return object == &mover || mover.IsAncestorOf(*object); });
    if (tagged.empty()) {
        throw PlayHarnessError("no active object is tagged " + std::string(tag));
    }
    for (SceneObject* object : tagged) {
        remaining.emplace_back(*object);
    }
    int reached = 0;
    Vec3 heading = mover.Forward();
    while (true) {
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
        remaining.erase(nearest);
        const Vec3 goal = next.Position();
        if (glm::length(Flat(goal) - here) > 1e-3f) {
            heading = glm::normalize(Flat(goal) - here);
        }
        ++reached;
        if (vehicle != nullptr) {
            Guide(*vehicle, goal, speed);
        } else if (!Walk(*walker, goal)) {
            return reached;
        }
    }
    const Vec3 beyond = mover.Position() + heading * kLeaveMetres;
    if (vehicle != nullptr) {
        Guide(*vehicle, beyond, speed);
    } else {
        Walk(*walker, beyond);
    }
    return reached;
}

void PlayerAutopilot::Guide(VehicleController& vehicle, Vec3 goal, float speed) {
    const float metresPerSecond = speed > 0 ? speed : vehicle.topSpeed;
    SceneObject& object = vehicle.Object();
    Ref<VehicleController> alive(vehicle);
    const double distance = glm::length(Flat(goal - object.Position()));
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
            if (left < 1e-4f) {
                return true;
            }
            const float step = std::min(left, metresPerSecond * static_cast<float>(harness_.TimeScale()) *
                                                  static_cast<float>(PlayHarness::kFrameSeconds));
            object.SetRotation(Facing(toGoal));
            Vec3 next = position + toGoal / left * step;
            next.y = height;
            object.SetPosition(next);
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
    harness_.Tick();
}

bool PlayerAutopilot::Steer(VehicleController& vehicle, Vec2 goal, Vec2 arrival, bool stop, float speed,
                            const std::function<bool()>& done, bool mustArrive) {
    SceneObject& object = vehicle.Object();
    const Ref<VehicleController> alive(vehicle);
    const ObstacleMap map =
        ObstacleMap::Survey(harness_.GetScene(), object, object.Position().y, kTractorHeight);
    VehiclePilot pilot(vehicle, map, speed);
    const DrivePlanner::Body body{HalfWidth(vehicle), HalfLength(vehicle),
                                  pilot.TurningRadius(kPlanningSpeed)};
    const auto plan = [&] {
        const Vec2 from = Ground(object.Position());
        std::vector<Vec2> way;
        // Straight for the goal when the arc the pursuit takes to it from here is clear, or when
        // the goal's line is clear and nothing stands within a turn's reach (the pilot turns and
        // backs on its own in the open); anything else is planned with the turning circle.
        const float room = body.halfWidth + kDriveRoom;
        const bool open = map.Clearance(from) > 2 * pilot.TurningRadius(vehicle.topSpeed) + body.halfLength &&
                          map.ClearanceAlong(from, goal) > room;
        if (glm::length(arrival) < 1e-3f &&
            (open ||
             PursuitArcClearance(map, from, Ground(object.Forward()), goal, pilot.TurningRadius(0)) > room)) {
            way = {goal};
        } else {
            way = DrivePlanner(map, body).Plan(from, Ground(object.Forward()), goal, arrival);
        }
        if (way.empty()) {
            // No drive that the turning circle allows: the shortest way round the obstacles.
            way = PathPlanner(map, body.halfWidth + kDriveRoom).Plan(from, goal);
        }
        if (way.empty()) {
            throw PlayHarnessError("the vehicle finds no way out of where it stands");
        }
        pilot.Follow(way, stop);
        return WayLength(from, way);
    };
    const Vec2 end = goal;
    const float metresPerSecond = speed > 0 ? std::min(speed, vehicle.topSpeed) : vehicle.topSpeed;
    const double budget = plan() / metresPerSecond * 3 + kSpareGameSeconds;
    const double startedAt = harness_.GameSeconds();
    bool ended = false;
    const bool arrived = harness_.TickUntil(
        [&] {
            if (!alive) {
                throw PlayHarnessError("the vehicle was destroyed on its way");
            }
            // The game switched the tractor off (the end of a level hides it): the drive is over.
            if (!alive->IsLive() || done()) {
                ended = true;
                return true;
            }
            if (pilot.Arrived()) {
                return true;
            }
            if (harness_.GameSeconds() - startedAt > budget) {
                return true;
            }
            if (pilot.WantsNewWay()) {
                plan();
            }
            pilot.Drive(static_cast<float>(PlayHarness::kFrameSeconds * harness_.TimeScale()));
            return false;
        },
        budget * 10 + kSpareSeconds);
    if (alive) {
        alive->SetInput({});
    }
    if (!arrived || (!ended && !pilot.Arrived())) {
        if (!mustArrive) {
            return false;
        }
        throw PlayHarnessError(
            "the vehicle did not get there: " + NumberValue(glm::length(end - Ground(object.Position()))) +
            " m left after " + NumberValue(harness_.GameSeconds() - startedAt) + " s");
    }
    harness_.Tick();
    return ended;
}

int PlayerAutopilot::VisitSteered(VehicleController& vehicle, std::string_view tag, float speed) {
    SceneObject& mover = vehicle.Object();
    std::vector<SceneObject*> tagged;
    for (int i = 0; i < harness_.GetScene().RootCount(); ++i) {
        CollectTagged(harness_.GetScene().Root(i), tag, tagged);
    }
    std::erase_if(tagged,
                  [&](const SceneObject* object) { return object == &mover || mover.IsAncestorOf(*object); });
    if (tagged.empty()) {
        throw PlayHarnessError("no active object is tagged " + std::string(tag));
    }
    std::vector<Ref<SceneObject>> objects(tagged.begin(), tagged.end());
    const ObstacleMap open;
    const VehiclePilot judge(vehicle, open, speed);
    // Objects are chosen by the drive to them at a middling speed's turning circle.
    const float radius = judge.TurningRadius(speed > 0 ? speed : vehicle.topSpeed);
    int reached = 0;
    for (int round = 0; round < kVisitRounds; ++round) {
        std::vector<Ref<SceneObject>> left;
        std::copy_if(objects.begin(), objects.end(), std::back_inserter(left), InPlay);
        if (left.empty()) {
            break;
        }
        while (true) {
            std::erase_if(left, [](const Ref<SceneObject>& object) { return !InPlay(object); });
            if (left.empty()) {
                break;
            }
            const auto next = std::min_element(left.begin(), left.end(), [&](const auto& a, const auto& b) {
                return judge.DriveLength(Ground(a->Position()), radius) <
                       judge.DriveLength(Ground(b->Position()), radius);
            });
            const Ref<SceneObject> target = *next;
            left.erase(next);
            const Vec2 goal = Ground(target->Position());
            Steer(vehicle, goal, Vec2(0), false, speed, [&] {
                return !InPlay(target) || glm::length(Ground(mover.Position()) - goal) < kVisitReach;
            });
            reached += round == 0 ? 1 : 0;
        }
        const Vec2 heading = glm::normalize(Ground(mover.Forward()));
        const Vec2 beyond = Ground(mover.Position()) + heading * kLeaveMetres;
        // Only to leave the last object: a tractor that the game stops once the work is done
        // stays where it is.
        Steer(
            vehicle, beyond, Vec2(0), false, speed, [] { return false; }, false);
    }
    return reached;
}

bool PlayerAutopilot::ClimbedIn(const Ref<CharacterMover>& walker) {
    return walker && !walker->IsLive();
}

bool PlayerAutopilot::Walk(CharacterMover& walker, Vec3 goal) {
    SceneObject& object = walker.Object();
    const Ref<CharacterMover> alive(walker);
    const auto* capsule = object.GetComponent<CapsuleCollider>();
    const float radius = (capsule != nullptr ? capsule->radius : 0.35f) + kWalkRoom;
    const float height = capsule != nullptr ? capsule->height : kWalkerHeight;
    const float feet = object.Position().y + (capsule != nullptr ? capsule->center.y : 0) - height / 2;
    const ObstacleMap map = ObstacleMap::Survey(harness_.GetScene(), object, feet, height);
    std::vector<Vec2> way = PathPlanner(map, radius).Plan(Ground(object.Position()), Ground(goal));
    if (way.empty()) {
        throw PlayHarnessError("the on-foot player finds no way out of where it stands");
    }
    // A goal in a wall is walked at all the same, up to the wall.
    if (glm::length(way.back() - Ground(goal)) > kWalkArrival) {
        way.push_back(Ground(goal));
    }
    std::size_t corner = 0;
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
            if (corner + 1 < way.size() && glm::length(toCorner) <= kWalkCorner) {
                ++corner;
                best = std::numeric_limits<float>::max();
                toCorner = way[corner] - Ground(object.Position());
            }
            const float left = glm::length(toCorner);
            if (corner + 1 == way.size() && left <= kWalkArrival) {
                return true;
            }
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
