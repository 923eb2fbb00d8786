#include "scenario/player_autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/vehicle/character_mover.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/play_harness.h"
#include "scenario/play_harness_error.h"
#include "scenario/script_values.h"

namespace furrow {

namespace {

// Real seconds a move may take beyond what its distance needs at its speed (slow motion, walls).
constexpr double kSpareSeconds = 30;
// A walk that gains less than this many metres in a second of game time is stuck.
constexpr float kStuckMetres = 0.05f;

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

void PlayerAutopilot::DriveTo(SceneObject& goal, float speed) {
    VehicleController* vehicle = ActiveVehicle();
    if (vehicle == nullptr) {
        throw PlayHarnessError("no vehicle is live to drive");
    }
    Guide(*vehicle, goal.Position(), speed);
}

void PlayerAutopilot::WalkTo(SceneObject& goal) {
    CharacterMover* walker = OnFootPlayer();
    if (walker == nullptr) {
        throw PlayHarnessError("no on-foot player is live to walk");
    }
    Walk(*walker, goal.Position());
}

int PlayerAutopilot::Visit(std::string_view tag, float speed) {
    VehicleController* vehicle = ActiveVehicle();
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
        if (vehicle != nullptr) {
            Guide(*vehicle, goal, speed);
        } else {
            Walk(*walker, goal);
        }
        ++reached;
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

void PlayerAutopilot::Walk(CharacterMover& walker, Vec3 goal) {
    SceneObject& object = walker.Object();
    Ref<CharacterMover> alive(walker);
    float best = std::numeric_limits<float>::max();
    double bestAt = harness_.GameSeconds();
    const double distance = glm::length(Flat(goal - object.Position()));
    const bool arrived = harness_.TickUntil(
        [&] {
            if (!alive) {
                throw PlayHarnessError("the on-foot player was destroyed on its way");
            }
            const Vec3 toGoal = Flat(goal - object.Position());
            const float left = glm::length(toGoal);
            if (left <= kWalkArrival) {
                return true;
            }
            if (left < best - kStuckMetres) {
                best = left;
                bestAt = harness_.GameSeconds();
            } else if (harness_.GameSeconds() - bestAt > 1) {
                throw PlayHarnessError("the on-foot player is stuck " + NumberValue(left) +
                                       " m from its goal");
            }
            // The stick's +y is the view object's forward, or world forward (-Z) without one.
            Vec2 stick(toGoal.x, -toGoal.z);
            if (const SceneObject* view = walker.viewFrom.Get()) {
                stick = Vec2(glm::dot(toGoal, Flat(view->Right())), glm::dot(toGoal, Flat(view->Forward())));
            }
            walker.SetMoveInput(glm::normalize(stick));
            return false;
        },
        distance / walker.walkSpeed * 100 + kSpareSeconds);
    if (alive) {
        walker.SetMoveInput({0, 0});
    }
    if (!arrived) {
        throw PlayHarnessError("the on-foot player did not get there: " +
                               NumberValue(glm::length(Flat(goal - object.Position()))) + " m left");
    }
    harness_.Tick();
}

}  // namespace furrow
