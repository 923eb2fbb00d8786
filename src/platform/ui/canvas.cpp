#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace furrow {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("referenceSize", &Canvas::referenceSize);
    type.Field("matchHeight", &Canvas::matchHeight);
    type.Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(Vec2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) {
        return 1;
    }
    // Blending in log space keeps a 50/50 match fair to both axes (twice as wide and half as high
    // gives scale 1).
    const float match = std::clamp(matchHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screenSize.x / referenceSize.x);
    const float byHeight = std::log2(screenSize.y / referenceSize.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::SizeFor(Vec2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) {
        return referenceSize;
    }
    return screenSize / ScaleFor(screenSize);
}

}  // namespace furrow
