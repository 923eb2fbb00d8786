/*
 * Advances a texture offset by speed times frame time and writes it to the first material. OnStart
 * finds the renderer that OnAfterFrame then uses.
 */
#include "cosmetics/animationtexture.h"

#include <stdexcept>

#include "platform/scene_object.h"
#include "platform/time.h"

namespace furrow {

void Animationtexture::Describe(TypeBuilder<Animationtexture>& type) {
    type.Field("Animationspeed", &Animationtexture::Animationspeed);
    type.Field("uvOffset", &Animationtexture::uvOffset);
}

void Animationtexture::OnStart() {
    renderer_ = Object().GetComponent<MeshRenderer>();
    // Reported once here; the scroll then runs on without a picture to move.
    if (!renderer_) {
        throw std::logic_error("no MeshRenderer on this object to scroll");
    }
    if (renderer_->Materials().empty()) {
        throw std::logic_error("the MeshRenderer has no material to scroll");
    }
}

void Animationtexture::OnAfterFrame() {
    // At the default speed a frame of 0.02 s moves the offset by -0.01 across.
    uvOffset += Animationspeed * static_cast<float>(GetTime().deltaTime);
    MeshRenderer* renderer = renderer_.Get();
    if (renderer == nullptr || !renderer->Enabled()) {
        return;
    }
    // The list is taken by reference so that the offset lands in the renderer's own material, not
    // in a copy.
    if (std::vector<Material>& materials = renderer->Materials(); !materials.empty()) {
        materials.front().mainTextureOffset = uvOffset;
    }
}

}  // namespace furrow
