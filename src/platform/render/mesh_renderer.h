#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh_shape.h"
#include "platform/type_builder.h"

namespace furrow {

// Draws a procedural mesh with a list of materials (one per submesh; a mesh with more submeshes
// than materials uses the last material for the rest). Data only: the backend's renderer reads it.
class MeshRenderer : public Component {
public:
    // A MeshShape name: "box", "cylinder", "wheel", "wheat", ...
    std::string mesh = "box";
    // Material texts (see Material::Parse): built-in names or "#RRGGBB[/texture]".
    std::vector<std::string> materials{"white"};
    // Draws a soft contact shadow on the ground under the object.
    bool castShadow = false;
    // 1 opaque; below 1 blended over the opaque scene after it, without hiding what lies behind
    // (a ghost). 0 .. 1.
    float opacity = 1;

    static void Describe(TypeBuilder<MeshRenderer>& type);

    // The shape named by `mesh`, or nullopt when the name is unknown (nothing is drawn).
    std::optional<MeshShape> Shape() const;
    // This renderer's own material instances, made from `materials` on first use; changing one
    // (a colour, a texture offset) changes this renderer only. Unknown texts become magenta, so
    // that a content error shows on screen as well as in the log.
    std::vector<Material>& Materials();
    const Material& MaterialFor(int subMesh);
    // Replaces the material list (a tractor's paint set); keeps `materials` in step.
    void SetMaterials(std::vector<Material> replacement);

protected:
    void OnCreate() override;

private:
    void Resolve(bool report);

    mutable std::string resolvedMesh_;
    mutable std::optional<MeshShape> shape_;
    std::vector<std::string> resolvedNames_;
    std::vector<Material> instances_;
    bool resolved_ = false;
};

}  // namespace furrow
