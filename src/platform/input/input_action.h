#pragma once

#include <cstdint>

namespace furrow {

// What the player asks of the game with keys and controller buttons. The game reads these through
// InputState, never the keys behind them, so that every one can be bound anew (ActionMap).
enum class InputAction : std::uint8_t { Drive, Brake, SteerLeft, SteerRight, Pause, Camera, Count };

}  // namespace furrow
