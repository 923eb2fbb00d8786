#pragma once

#include <cstdint>

namespace furrow {

// Axes along which a rigid body may not move or about which it may not turn, in world axes. Scene
// files store the sum of the flags as an int (126 freezes everything).
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 2 | 4 | 8,
    FreezeRotation = 16 | 32 | 64,
    FreezeAll = 2 | 4 | 8 | 16 | 32 | 64,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) ==
           static_cast<std::uint8_t>(flag);
}

}  // namespace furrow
