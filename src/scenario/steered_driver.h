#pragma once

#include <functional>
#include <vector>

#include "platform/math_types.h"
#include "platform/ref.h"

namespace furrow {

class PlayHarness;
class SceneObject;
class VehicleController;

// Drives a tractor for the autopilot through its controls alone, in the real physics: each drive
// surveys the solid colliders (ObstacleMap), plans a way round them (straight on where the pursuit
// arc is clear, else DrivePlanner with the turning circle, else PathPlanner's shortest way) and
// has VehiclePilot follow it, planning again after the pilot backed out of a dead end. A drive
// ends when the tractor gets there, when the game switches the tractor off (the end of a level
// hides it), or fails with PlayHarnessError when it takes far longer than its way needs.
class SteeredDriver {
public:
    // `speed` caps the drive in metres per second; 0 takes the tractor's top speed.
    SteeredDriver(PlayHarness& harness, VehicleController& vehicle, float speed);

    // Stops on `goal`, coming in along the goal's forward when the way in line with it is clear.
    void DriveTo(const SceneObject& goal);
    // Through every object of `objects` still in play, the one the shortest drive away first, and
    // on past the last; the objects still in play after a round are driven to again. Returns how
    // many objects the first round went to.
    int Visit(const std::vector<Ref<SceneObject>>& objects);

private:
    // Drives to `goal`, coming in along `arrival` unless it is zero; with `stop` it stands there.
    // True when it ended early because `done` held or the tractor was switched off. One that does
    // not get there throws, or with `mustArrive` off returns false.
    bool Drive(Vec2 goal, Vec2 arrival, bool stop, const std::function<bool()>& done, bool mustArrive = true);

    PlayHarness& harness_;
    VehicleController& vehicle_;
    float speed_;
};

}  // namespace furrow
