#pragma once

#include <cstdint>
#include <vector>

#include "platform/math_types.h"

namespace furrow {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    // Multiplies the material colour: darker stalk bottoms, lighter tips, baked crevices.
    Vec3 tint{1, 1, 1};
};

// A range of indices drawn with one material of the renderer (the n-th submesh uses material n,
// or the last material when the renderer has fewer).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangle geometry of a procedural mesh, counter-clockwise front faces.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    // Thin blades and leaves are seen from both sides.
    bool doubleSided = false;
    // Axis-aligned bounds of the vertices.
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};
};

}  // namespace furrow
