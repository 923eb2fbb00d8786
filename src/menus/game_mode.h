#pragma once

namespace furrow {

// The two ways to play. The numbers are those of ModeSelection::SelectMode and of the stored
// "Mode" key.
enum class GameMode {
    CareerMode = 0,
    ParkingMode = 1,
};

}  // namespace furrow
