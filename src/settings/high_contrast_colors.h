#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Image;
class TextLabel;

// Draws the images and texts of its object and everything under it in strong colours while the
// player's high-contrast setting is on (DisplaySettings): dark parts opaque black, the others
// opaque and at full brightness, texts white. Off, they keep the colours the scene gave them.
// Put it on the on-screen control sets and the parking hold ring.
class HighContrastColors : public Component {
public:
    static void Describe(TypeBuilder<HighContrastColors>& type);

    // The strong colour of `color`.
    static Color Strong(Color color);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct Painted {
        Ref<Image> image;
        Ref<TextLabel> label;
        Color authored;
    };

    void Collect(SceneObject& object);
    void Apply(bool strong);

    std::vector<Painted> painted_;
    bool strong_ = false;
};

}  // namespace furrow
