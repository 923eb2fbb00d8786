#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/render/mesh_renderer.h"
#include "platform/type_builder.h"

namespace furrow {

// Scrolls the main texture of the first material of the renderer on its object (water, a belt)
// after every frame, in scaled time, so a paused game holds the picture still. The offset is
// never wrapped: the procedural textures repeat every texture unit. While the renderer is off the
// offset keeps running and the texture jumps to it when the renderer is back.
class Animationtexture : public Component {
public:
    // Texture units per second of scaled time.
    Vec2 Animationspeed{-0.5f, 0.0f};
    Vec2 uvOffset{0.0f, 0.0f};

    static void Describe(TypeBuilder<Animationtexture>& type);

protected:
    void OnStart() override;
    void OnAfterFrame() override;

private:
    Ref<MeshRenderer> renderer_;
};

}  // namespace furrow
