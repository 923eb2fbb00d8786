#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"

namespace furrow {

// How a filled image shows its fill amount. Stored as int in scene files.
enum class FillMethod {
    Horizontal,  // from the left edge (fillOrigin 0) or the right edge (1)
    Vertical,    // from the bottom edge (fillOrigin 0) or the top edge (1)
    Radial,      // clockwise from the top (fillOrigin 0) or counter-clockwise (1)
};

// A coloured rectangle or sprite on a canvas, covering the object's rectangle. A filled image
// shows only the `fillAmount` part of itself (progress bars, the hold-to-park ring).
class Image : public Component {
public:
    // Multiplies the sprite; the whole colour for an image without a sprite.
    Color color{1, 1, 1, 1};
    // Name of a sprite the renderer knows; empty for a plain coloured rectangle.
    std::string sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    // Takes touches: a button under it (or the image's own button) is covered by it. Images inside
    // a button pass their touches to that button.
    bool raycastTarget = true;

    static void Describe(TypeBuilder<Image>& type);

    // 0 .. 1; only drawn for filled images.
    float FillAmount() const;
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace furrow
