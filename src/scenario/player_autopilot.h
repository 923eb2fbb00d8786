#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"

namespace furrow {

class CharacterMover;
class PlayHarness;
class SceneObject;
class VehicleController;

// Moves the player's tractor or the on-foot player to places for scripts and scene tests, frame by
// frame, so that the physics world sees every pose on the way and triggers fire as they would for a
// player. A vehicle is guided: it travels the straight line to its goal at the given speed of game
// time, facing its way, and goes through obstacles rather than round them. The on-foot player walks
// with its own joystick input, sliding along walls; one that stops making headway fails.
// Each operation throws PlayHarnessError when it cannot get there.
class PlayerAutopilot {
public:
    // Metres a visit goes on past its last object, so that the vehicle leaves it.
    static constexpr float kLeaveMetres = 4;
    // Metres from its goal at which the walking player has arrived.
    static constexpr float kWalkArrival = 0.15f;

    explicit PlayerAutopilot(PlayHarness& harness) : harness_(harness) {}

    // The live VehicleController, or nullptr when none; throws when several are live.
    VehicleController* ActiveVehicle() const;
    // The live CharacterMover, or nullptr when none; throws when several are live.
    CharacterMover* OnFootPlayer() const;

    // `speed` in metres per second; 0 takes the vehicle's top speed.
    void DriveTo(SceneObject& goal, float speed);
    void WalkTo(SceneObject& goal);
    // Drives the active vehicle (or walks the on-foot player when no vehicle is live) through every
    // active object tagged `tag`, the nearest first, and on past the last. Objects that stop being
    // active on the way (harvested) count as visited. Returns how many were reached.
    int Visit(std::string_view tag, float speed);

private:
    void Guide(VehicleController& vehicle, Vec3 goal, float speed);
    void Walk(CharacterMover& walker, Vec3 goal);

    PlayHarness& harness_;
};

}  // namespace furrow
