#include "scenario/steered_driver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <limits>

#include "platform/physics/box_collider.h"
#include "platform/scene_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/drive_planner.h"
#include "scenario/obstacle_map.h"
#include "scenario/path_planner.h"
#include "scenario/play_harness.h"
#include "scenario/play_harness_error.h"
#include "scenario/player_autopilot.h"
#include "scenario/script_values.h"
#include "scenario/vehicle_pilot.h"

namespace furrow {

namespace {

// Real seconds a drive may take beyond ten times its game-time budget (slow motion).
constexpr double kSpareSeconds = 30;
// Metres kept between an obstacle and the tractor's side, and beside a straight run in.
constexpr float kDriveRoom = 0.55f;
constexpr float kRunInRoom = 0.15f;
// Metres of the height band in which a tractor meets obstacles.
constexpr float kTractorHeight = 2.5f;
// Metres per second whose turning circle the drive planner keeps to.
constexpr float kPlanningSpeed = 2.0f;
// Metres of the straight run in at a stop, along the goal's forward, when there is room.
constexpr float kRunIn = 8.0f;
// Metres a tractor comes within a visited object before heading for the next.
constexpr float kVisitReach = 1.0f;
// Rounds of a visit: the objects still in play after one are driven to again.
constexpr int kVisitRounds = 3;
// Game seconds a drive may take beyond three times what its way needs at its speed.
constexpr double kSpareGameSeconds = 20;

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

}  // namespace

SteeredDriver::SteeredDriver(PlayHarness& harness, VehicleController& vehicle, float speed)
    : harness_(harness), vehicle_(vehicle), speed_(speed) {}

void SteeredDriver::DriveTo(const SceneObject& goal) {
    const Vec2 end = Ground(goal.Position());
    Vec2 arrival = Ground(goal.Forward());
    if (glm::length(arrival) > 1e-3f) {
        // In along the goal's forward when the way in line with it is clear, as into a bay.
        arrival = glm::normalize(arrival);
        const ObstacleMap map = ObstacleMap::Survey(harness_.GetScene(), vehicle_.Object(),
                                                    vehicle_.Object().Position().y, kTractorHeight);
        if (map.ClearanceAlong(end - arrival * kRunIn, end) < HalfWidth(vehicle_) + kRunInRoom) {
            arrival = Vec2(0);
        }
    }
    Drive(end, arrival, true, [] { return false; });
}

bool SteeredDriver::Drive(Vec2 goal, Vec2 arrival, bool stop, const std::function<bool()>& done,
                          bool mustArrive) {
    VehicleController& vehicle = vehicle_;
    const float speed = speed_;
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

int SteeredDriver::Visit(const std::vector<Ref<SceneObject>>& objects) {
    VehicleController& vehicle = vehicle_;
    const float speed = speed_;
    SceneObject& mover = vehicle.Object();
    const ObstacleMap open;
    const VehiclePilot judge(vehicle, open, speed);
    // Objects are chosen by the drive to them with the turning circle at cruising speed.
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
            Drive(goal, Vec2(0), false, [&] {
                return !InPlay(target) || glm::length(Ground(mover.Position()) - goal) < kVisitReach;
            });
            reached += round == 0 ? 1 : 0;
        }
        const Vec2 heading = glm::normalize(Ground(mover.Forward()));
        const Vec2 beyond = Ground(mover.Position()) + heading * PlayerAutopilot::kLeaveMetres;
        // Only to leave the last object: a tractor that the game stops once the work is done
        // stays where it is.
        Drive(
            beyond, Vec2(0), false, [] { return false; }, false);
    }
    return reached;
}

}  // namespace furrow
