#pragma once

#include <optional>
#include <string_view>

namespace furrow {

// The procedural meshes a MeshRenderer can show. Sizes are for an unscaled object, in metres;
// the object's scale stretches them. Solids are centred on the origin; ground-standing meshes
// (crops, pumpkins, seed rows, spots) stand on y = 0 in a 1 x 1 m footprint.
enum class MeshShape {
    Box,       // 1 m cube
    Cylinder,  // diameter 1 m, height 1 m, along y
    Sphere,    // diameter 1 m
    Plane,     // 1 x 1 m on y = 0, facing up
    Capsule,   // diameter 1 m, height 2 m, along y
    Cone,      // base diameter 1 m at y = -0.5, apex at y = 0.5
    Disc,      // diameter 1 m, 2 cm thick, on y = 0
    Wheel,     // diameter 1 m, width 1 m, along x; tyre then rim as materials 0 and 1
    Wheat,     // a patch of ripe wheat stalks, 0.9 m tall
    Cotton,    // a cotton bush with white bolls, 0.8 m tall
    Grass,     // a clump of tall grass, 0.6 m tall
    Pumpkin,   // a ribbed pumpkin 0.6 m across with its stem (materials 0 and 1)
    SeedRow,   // a ridge of earth with seeds along x (materials 0 and 1)
    Coin,      // an upright coin facing z, 1 m across
    HayBale,   // a round bale lying along x, diameter 1 m, width 1 m
};

inline constexpr int kMeshShapeCount = static_cast<int>(MeshShape::HayBale) + 1;

std::optional<MeshShape> ParseMeshShape(std::string_view name);
std::string_view MeshShapeName(MeshShape shape);

}  // namespace furrow
