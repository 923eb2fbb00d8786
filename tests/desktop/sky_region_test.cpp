/*
 * Compares the screen polygon from SkyRegion::Corners with the direction of the view ray at a grid
 * of screen points. Each camera's inverse view-projection matrix goes both to Corners and to
 * RayHeight, so the polygon and the expected answer come from the same view. Inside then tells
 * whether a point lies in the polygon. A second test keeps one camera and changes just the sun,
 * because the sun's direction can also bring the screen into the region.
 */
#include "desktop/render/sky_region.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace furrow {
namespace {

const Vec3 kHighSun = glm::normalize(Vec3(-0.4f, -0.8f, -0.45f));

// Works for a convex polygon listed counter-clockwise: a point is out as soon as the cross product
// puts it right of an edge. Fewer than three corners enclose nothing.
bool Inside(const std::vector<glm::vec2>& polygon, glm::vec2 point) {
    if (polygon.size() < 3) {
        return false;
    }
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 edge = polygon[(i + 1) % polygon.size()] - polygon[i];
        const glm::vec2 toPoint = point - polygon[i];
        // The small negative limit keeps points on an edge inside despite rounding.
        if (edge.x * toPoint.y - edge.y * toPoint.x < -1e-5f) {
            return false;
        }
    }
    return true;
}

// The height of the view ray through a screen point, as the sky shader takes it.
float RayHeight(const glm::mat4& inverse, Vec3 eye, glm::vec2 point) {
    // Depth 1 is the far plane; the result must be divided by w before the eye is subtracted.
    const glm::vec4 far = inverse * glm::vec4(point, 1, 1);
    return glm::normalize(Vec3(far) / far.w - eye).y;
}

struct View {
    std::string name;
    Vec3 eye;
    Vec3 target;
    Vec3 up;
};

TEST(SkyRegion, HoldsEveryPointAboveTheHorizonAndLeavesOutWhatLiesWellBelowIt) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.1f, 600.0f);
    const std::vector<View> views = {
        {"follow camera, a little down", {0, 4, -8}, {0, 1, 4}, {0, 1, 0}},
        {"level, horizon across the middle", {0, 2, 0}, {0, 2, 10}, {0, 1, 0}},
        {"rolled", {0, 2, 0}, {0, 1.5f, 10}, glm::normalize(Vec3(0.5f, 1, 0))},
        {"looking up", {0, 2, 0}, {0, 12, 10}, {0, 1, 0}},
        {"steeply down, no sky in view", {0, 30, 0}, {0, 0, 4}, {0, 1, 0}},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        const glm::mat4 inverse = glm::inverse(projection * glm::lookAt(view.eye, view.target, view.up));
        const std::vector<glm::vec2> corners = SkyRegion::Corners(inverse, view.eye, kHighSun);
        // One straight cut through a rectangle leaves three to five corners.
        EXPECT_TRUE(corners.empty() || (corners.size() >= 3 && corners.size() <= 5)) << corners.size();
        int above = 0;
        for (int row = 0; row <= 40; ++row) {
            for (int column = 0; column <= 40; ++column) {
                // The 41 steps run from -1 to 1: column 0 gives -1, column 20 gives 0 and column
                // 40 gives 1.
                const glm::vec2 point(column / 20.0f - 1, row / 20.0f - 1);
                const float height = RayHeight(inverse, view.eye, point);
                if (height > 0) {
                    ++above;
                    EXPECT_TRUE(Inside(corners, point)) << point.x << ", " << point.y << " is sky";
                } else if (height < -0.02f) {
                    // Heights from -0.02 to 0 are left unchecked, so the polygon may reach
                    // slightly below the horizon.
                    EXPECT_FALSE(Inside(corners, point)) << point.x << ", " << point.y << " is under the horizon";
                }
            }
        }
        EXPECT_EQ(corners.empty(), above == 0);
    }
}

TEST(SkyRegion, ALowSunWhoseGlowReachesUnderTheHorizonGetsTheWholeScreen) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.1f, 600.0f);
    const Vec3 eye(0, 30, 0);
    const glm::mat4 inverse = glm::inverse(projection * glm::lookAt(eye, Vec3(0, 0, 4), Vec3(0, 1, 0)));
    // With the high sun this camera has no region, so the lower sun alone accounts for the four
    // corners below.
    EXPECT_TRUE(SkyRegion::Corners(inverse, eye, kHighSun).empty());
    const std::vector<glm::vec2> corners =
        SkyRegion::Corners(inverse, eye, glm::normalize(Vec3(0, -0.5f, 1)));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_TRUE(Inside(corners, {0.99f, -0.99f}) && Inside(corners, {-0.99f, 0.99f}));
}

}  // namespace
}  // namespace furrow
