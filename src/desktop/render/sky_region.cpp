#include "desktop/render/sky_region.h"

#include <cmath>

namespace furrow {

namespace {

// The sun's glow (0.18 s^12 of the angle's cosine s) stays under half a step of 255 more than
// 47 degrees from the sun; a sun higher than that lights nothing under the horizon.
constexpr float kLowestClearSun = 0.73f;  // sin 47 degrees
// Kept beyond the horizon line against rounding, in normalised device units (a few pixels).
constexpr float kMargin = 0.01f;

}  // namespace

std::vector<glm::vec2> SkyRegion::Corners(const glm::mat4& inverseViewProjection, Vec3 eye,
                                          Vec3 sunDirection) {
    const std::vector<glm::vec2> screen = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (-sunDirection.y < kLowestClearSun) {
        return screen;
    }
    // A screen point's spot on the far plane, before the divide, is linear in the point, and so is
    // the height of the view ray through it once multiplied by the (positive) divisor.
    const glm::vec4 alongX = inverseViewProjection[0];
    const glm::vec4 alongY = inverseViewProjection[1];
    const glm::vec4 base = inverseViewProjection[2] + inverseViewProjection[3];
    for (const glm::vec2 corner : screen) {
        if ((alongX * corner.x + alongY * corner.y + base).w <= 0) {
            return screen;
        }
    }
    const glm::vec3 height(alongX.y - eye.y * alongX.w, alongY.y - eye.y * alongY.w, base.y - eye.y * base.w);
    const float slope = std::hypot(height.x, height.y);
    // Above the horizon where height(point) + margin >= 0: the screen's square cut by that line.
    auto above = [&](glm::vec2 point) { return height.x * point.x + height.y * point.y + height.z + kMargin * slope; };
    std::vector<glm::vec2> corners;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const glm::vec2 from = screen[i];
        const glm::vec2 to = screen[(i + 1) % screen.size()];
        const float a = above(from);
        const float b = above(to);
        if (a >= 0) {
            corners.push_back(from);
        }
        if ((a >= 0) != (b >= 0)) {
            corners.push_back(from + (to - from) * (a / (a - b)));
        }
    }
    return corners.size() >= 3 ? corners : std::vector<glm::vec2>{};
}

}  // namespace furrow
