/*
 * Turns a renderer's text fields into a shape and material instances, and caches both against the
 * text they came from. Shape and Materials compare the current text with the text last resolved,
 * so an edit to `mesh` or `materials` takes effect at the next call. Resolve builds instances from
 * names, and SetMaterials goes the other way, from instances to names.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/log.h"

namespace furrow {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh);
    type.Field("materials", &MeshRenderer::materials);
    type.Field("castShadow", &MeshRenderer::castShadow);
    type.Field("opacity", &MeshRenderer::opacity);
}

void MeshRenderer::OnCreate() {
    if (!Shape()) {
        GetLog().Error("[render] " + Path() + ": unknown mesh \"" + mesh + "\"");
    }
    Resolve(true);
}

std::optional<MeshShape> MeshRenderer::Shape() const {
    // An unknown name leaves shape_ empty, so it is parsed again at each call.
    if (!shape_ || resolvedMesh_ != mesh) {
        resolvedMesh_ = mesh;
        shape_ = ParseMeshShape(mesh);
    }
    return shape_;
}

std::vector<Material>& MeshRenderer::Materials() {
    if (!resolved_ || resolvedNames_ != materials) {
        Resolve(false);
    }
    return instances_;
}

const Material& MeshRenderer::MaterialFor(int subMesh) {
    std::vector<Material>& list = Materials();
    if (list.empty()) {
        // A renderer with an empty list draws white, as a fresh material would.
        list.push_back(*Material::Builtin("white"));
        resolvedNames_ = materials = {"white"};
    }
    // With two materials, submesh 3 takes index 1 and submesh -1 takes index 0.
    return list[static_cast<std::size_t>(std::clamp(subMesh, 0, static_cast<int>(list.size()) - 1))];
}

void MeshRenderer::SetMaterials(std::vector<Material> replacement) {
    instances_ = std::move(replacement);
    materials.clear();
    for (const Material& material : instances_) {
        materials.push_back(material.name);
    }
    // Marks the names as resolved; otherwise the next Materials() could parse them again and drop
    // the instances given here.
    resolvedNames_ = materials;
    resolved_ = true;
}

void MeshRenderer::Resolve(bool report) {
    instances_.clear();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        std::string error;
        if (std::optional<Material> material = Material::Parse(materials[i], &error)) {
            instances_.push_back(std::move(*material));
            continue;
        }
        if (report) {
            GetLog().Error("[render] " + Path() + ".materials[" + std::to_string(i) + "]: " + error);
        }
        // A failed text still fills its slot, so that later materials keep their submesh index.
        Material missing;
        missing.name = materials[i];
        missing.color = {1, 0, 1, 1};
        instances_.push_back(std::move(missing));
    }
    resolvedNames_ = materials;
    resolved_ = true;
}

}  // namespace furrow
