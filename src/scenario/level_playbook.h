#pragma once

#include <string>

namespace furrow {

class PlayHarness;

enum class PlayMode { Career, Parking };

// How one level went when the autopilot played it.
struct LevelRun {
    PlayMode mode = PlayMode::Career;
    int level = 0;
    std::string name;
    bool completed = false;
    bool failed = false;
    // Seconds of the level clock used, and the level's time limit.
    float seconds = 0;
    float limit = 0;
    int stars = 0;
    // Parking only: the lives the level forgives and the hits taken.
    int lives = 0;
    int hits = 0;
    // Why the autopilot could not play the level as planned; empty when it could.
    std::string problem;
};

// Plays a shipped level from its objective panel to its end as a player would, with the autopilot
// that uses only the player's controls: the farmer walks to the seat with the stick, the tractor is
// steered through every work object of the level (or to its fuel pump), into the parking bay, or
// the house is bought with its button. The one place that knows how each level is won.
LevelRun PlayLevel(PlayHarness& harness, PlayMode mode, int level);

}  // namespace furrow
