#pragma once

#include <glm/mat4x4.hpp>

#include "platform/render/mesh_data.h"
#include "platform/render/mesh_shape.h"

namespace furrow {

// Builds the procedural meshes. Parts are appended into the current submesh through a placement
// matrix; crops are laid out from a fixed seed so that every patch of a kind is the same mesh (and
// the renderer draws all of them in one instanced call).
class MeshBuilder {
public:
    static MeshData Build(MeshShape shape);
    // Crops have a far version with the same submeshes and footprint and far fewer triangles, which
    // the renderer draws beyond a few tens of metres; other shapes build as Build does.
    static MeshData BuildDistant(MeshShape shape);
    static bool HasDistant(MeshShape shape);

    // Starts a new submesh; parts appended afterwards belong to it.
    void BeginSubMesh();
    void AddBox(const glm::mat4& placement, Vec3 tint = {1, 1, 1});
    // Along y, diameter 1, height 1, centred; `caps` closes both ends.
    void AddCylinder(const glm::mat4& placement, int segments, bool caps, Vec3 tint = {1, 1, 1});
    void AddSphere(const glm::mat4& placement, int rings, int segments, Vec3 tint = {1, 1, 1});
    // `base` closes the bottom; a cone standing on the ground never shows it.
    void AddCone(const glm::mat4& placement, int segments, Vec3 tint = {1, 1, 1}, bool base = true);
    // Unit square on y = 0 facing up, uv 0..1.
    void AddPlane(const glm::mat4& placement, Vec3 tint = {1, 1, 1});
    // A vertical blade from `base` to `base + height` along y, tapering from `baseWidth` to
    // `tipWidth`, turned by `yaw` radians; tints fade from `bottomTint` to `topTint`.
    void AddBlade(Vec3 base, float height, float baseWidth, float tipWidth, float yaw, float lean,
                  Vec3 bottomTint, Vec3 topTint);
    // A flat upright quad (two triangles) for far crops: `baseWidth` at the bottom, `topWidth` at
    // `height`, turned by `yaw` radians.
    void AddCard(Vec3 base, float height, float baseWidth, float topWidth, float yaw, Vec3 bottomTint,
                 Vec3 topTint);
    MeshData Finish();

private:
    void AddVertex(const glm::mat4& placement, Vec3 position, Vec3 normal, Vec2 uv, Vec3 tint);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    std::uint32_t Next() const { return static_cast<std::uint32_t>(data_.vertices.size()); }

    MeshData data_;
};

}  // namespace furrow
