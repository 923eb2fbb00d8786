/*
 * Converts between mesh shapes and their names through one table; parsing scans it for an exact
 * match and gives nullopt when there is none.
 */
#include "platform/render/mesh_shape.h"

#include <array>

namespace furrow {

std::optional<MeshShape> ParseMeshShape(std::string_view name) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        if (MeshShapeName(static_cast<MeshShape>(i)) == name) {
            return static_cast<MeshShape>(i);
        }
    }
    return std::nullopt;
}

std::string_view MeshShapeName(MeshShape shape) {
    // Indexed by the enum's value, so the order must follow MeshShape.
    constexpr std::array<std::string_view, kMeshShapeCount> kNames{
        "box",   "cylinder", "sphere", "plane",   "capsule", "cone", "disc",    "wheel",
        "wheat", "cotton",   "grass",  "pumpkin", "seed_row", "coin", "hay_bale"};
    return kNames[static_cast<std::size_t>(shape)];
}

}  // namespace furrow
