#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"
#include "platform/ref.h"

namespace furrow {

class CharacterMover;
class PlayHarness;
class SceneObject;
class VehicleController;

// Moves the player's tractor or the on-foot player to places for scripts and scene tests, frame by
// frame, so that the physics world sees every pose on the way and triggers fire as they would for a
// player. A vehicle is either steered or guided. Steered, it is driven through its controls alone
// (throttle, brake, steering) in the real physics, on a way planned round the solid colliders of
// the scene (SteeredDriver). Guided, it travels the straight line to its goal at the
// given speed of game time, facing its way, and goes through obstacles rather than round them: a
// quick set-up, not a drive. The on-foot player walks with its own joystick input on a way round
// the obstacles, sliding along walls; one that stops making headway fails. A walk that ends with
// the farmer climbing into a vehicle (the game switches the on-foot player off) has arrived. Each operation
// throws PlayHarnessError when it cannot get there.
class PlayerAutopilot {
public:
    // Metres a visit goes on past its last object, so that the vehicle leaves it.
    static constexpr float kLeaveMetres = 4;
    // Metres from its goal at which the walking player has arrived.
    static constexpr float kWalkArrival = 0.15f;

    enum class Driving { Guided, Steered };

    explicit PlayerAutopilot(PlayHarness& harness) : harness_(harness) {}

    // The live VehicleController, or nullptr when none; throws when several are live.
    VehicleController* ActiveVehicle() const;
    // The live CharacterMover, or nullptr when none; throws when several are live.
    CharacterMover* OnFootPlayer() const;

    // `speed` in metres per second; 0 takes the vehicle's top speed. Steered, the tractor stops
    // on the goal, coming in along the goal's forward when the way in line with it is clear.
    void DriveTo(SceneObject& goal, float speed, Driving driving = Driving::Guided);
    void WalkTo(SceneObject& goal);
    // Drives the active vehicle (or walks the on-foot player when no vehicle is live) through every
    // active object tagged `tag`, and on past the last. Objects that stop being active on the way
    // (harvested) count as visited. Guided and walking, the nearest comes first; steered, the one
    // the shortest drive away, and the objects still in play after a round (a crop that was only
    // grazed) are driven to once more. Returns how many were reached.
    int Visit(std::string_view tag, float speed, Driving driving = Driving::Guided);

private:
    void Guide(VehicleController& vehicle, Vec3 goal, float speed);
    // The active objects tagged `tag`, leaving out the mover and its parts; throws when there are none.
    std::vector<Ref<SceneObject>> Tagged(std::string_view tag, const SceneObject& mover) const;
    // False when the farmer climbed into a vehicle on the way.
    bool Walk(CharacterMover& walker, Vec3 goal);
    // The game switches the on-foot player off as it climbs into a vehicle.
    static bool ClimbedIn(const Ref<CharacterMover>& walker);

    PlayHarness& harness_;
};

}  // namespace furrow
