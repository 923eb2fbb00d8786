/*
 * Picks the material set at the chosen tractor's index, parses its texts and hands the result to
 * the renderer in one step. A bad index, an unset entry, a missing renderer or an unreadable text
 * throws before the renderer is touched.
 */
#include "cosmetics/color_changer.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "menus/tractor_selection.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_object.h"

namespace furrow {

void ColorChanger::Describe(TypeBuilder<ColorChanger>& type) {
    type.Field("mats", &ColorChanger::mats).Required();
}

void ColorChanger::OnCreate() {
    instance = this;
    Paint();
}

void ColorChanger::Paint() {
    const int chosen = TractorSelection::tractorIndex;
    // With three sets, 0 to 2 pass; -1 and 3 throw.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= mats.size()) {
        throw std::out_of_range("mats has no entry " + std::to_string(chosen) + " (it has " +
                                std::to_string(mats.size()) + ")");
    }
    const std::string entry = "mats[" + std::to_string(chosen) + "]";
    const MaterialData* set = mats[static_cast<std::size_t>(chosen)].Get();
    if (set == nullptr) {
        throw std::invalid_argument(entry + " is not set");
    }
    // Tested before the renderer is looked up, so an object with an empty set needs no
    // MeshRenderer.
    if (set->mats.empty()) {
        return;
    }
    auto* renderer = Object().GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        throw std::logic_error("no MeshRenderer on this object");
    }
    // Every text is checked before anything changes, so a bad set leaves the model as authored.
    std::vector<Material> replacement;
    for (std::size_t i = 0; i < set->mats.size(); ++i) {
        std::string error;
        std::optional<Material> material = Material::Parse(set->mats[i], &error);
        if (!material) {
            // Names the exact text at fault, such as "mats[1].mats[0]: " followed by the parser's
            // message.
            throw std::invalid_argument(entry + ".mats[" + std::to_string(i) + "]: " + error);
        }
        replacement.push_back(std::move(*material));
    }
    // Replaces the whole list, so the set decides how many materials the renderer has.
    renderer->SetMaterials(std::move(replacement));
}

}  // namespace furrow
