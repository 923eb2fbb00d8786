#pragma once

namespace furrow {

// Carries the chosen level from the level list into the play scene. Lives as long as the
// application and starts at 1 at every launch; never stored.
class LevelParkingManager {
public:
    // The parking level to play or being played, 1 to 20; set by the parking level list and raised
    // by the parking Next button.
    static inline int levelNumber = 1;
};

}  // namespace furrow
