/*
 * Flattens the solid colliders of a scene into ground rectangles once, then answers distance
 * questions from those rectangles alone. Survey walks the object tree from each root and fills the
 * list; Clearance measures one point against it, and ClearanceAlong repeats that along a line.
 * Nothing links back to the scene, so objects that move later need a new survey.
 */
#include "scenario/obstacle_map.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace furrow {

namespace {

// Metres between the points at which a straight way is looked at.
constexpr float kSampleStep = 0.2f;
// Metres of a top below which a collider is ground to step on, not an obstacle.
constexpr float kStep = 0.1f;

}  // namespace

ObstacleMap ObstacleMap::Survey(const Scene& scene, const SceneObject& mover, float base, float height) {
    ObstacleMap map;
    for (int i = 0; i < scene.RootCount(); ++i) {
        map.AddCollidersOf(scene.Root(i), mover, base + kStep, base + height);
    }
    return map;
}

void ObstacleMap::AddCollidersOf(const SceneObject& object, const SceneObject& mover, float bottom,
                                 float top) {
    // Returning here drops the children too, so colliders on parts of the mover are left out with
    // it.
    if (!object.ActiveInHierarchy() || &object == &mover) {
        return;
    }
    for (int c = 0; c < object.ComponentCount(); ++c) {
        const auto* collider = dynamic_cast<const Collider*>(&object.ComponentAt(c));
        if (collider == nullptr || collider->isTrigger || !collider->IsLive()) {
            continue;
        }
        const ColliderShape shape = collider->Shape();
        if (shape.kind == ColliderShape::Kind::Plane) {
            continue;
        }
        const glm::mat4 world = object.WorldMatrix();
        const Vec3 centre = Vec3(world * glm::vec4(collider->center, 1));
        const Vec3 half = shape.kind == ColliderShape::Kind::Box
                              ? shape.halfExtents
                              : Vec3(shape.radius, shape.height / 2, shape.radius);
        // The world axes of the box, each as long as half the box along it.
        const Vec3 axes[3] = {Vec3(world[0]) * half.x, Vec3(world[1]) * half.y, Vec3(world[2]) * half.z};
        // Summing the vertical parts gives the reach of a turned box: a cube of half size 0.5
        // tipped 45 degrees reaches 0.71 up and down. A top exactly at `bottom` is left out; an
        // underside exactly at `top` still counts.
        const float halfHeight = std::abs(axes[0].y) + std::abs(axes[1].y) + std::abs(axes[2].y);
        if (centre.y + halfHeight <= bottom || centre.y - halfHeight > top) {
            continue;
        }
        Footprint footprint;
        footprint.centre = Ground(centre);
        const Vec2 u = Ground(axes[0]);
        // A box whose first axis stands upright has no ground direction to normalize, so world x
        // stands in.
        footprint.axisU = glm::length(u) > 1e-4f ? glm::normalize(u) : Vec2(1, 0);
        footprint.axisV = Vec2(-footprint.axisU.y, footprint.axisU.x);
        for (const Vec3& axis : axes) {
            footprint.half.x += std::abs(glm::dot(Ground(axis), footprint.axisU));
            footprint.half.y += std::abs(glm::dot(Ground(axis), footprint.axisV));
        }
        footprints_.push_back(footprint);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        AddCollidersOf(object.Child(i), mover, bottom, top);
    }
}

float ObstacleMap::Clearance(Vec2 point) const {
    float nearest = std::numeric_limits<float>::max();
    for (const Footprint& footprint : footprints_) {
        const Vec2 offset = point - footprint.centre;
        // Distance past each pair of sides, negative between them. With half sizes (2, 1), an
        // offset of (5, 5) gives (3, 4) and a clearance of 5; an offset of (1, 0) gives (-1, -1)
        // and a clearance of -1.
        const Vec2 local(std::abs(glm::dot(offset, footprint.axisU)) - footprint.half.x,
                         std::abs(glm::dot(offset, footprint.axisV)) - footprint.half.y);
        const float outside = glm::length(glm::max(local, Vec2(0)));
        const float inside = std::min(std::max(local.x, local.y), 0.0f);
        nearest = std::min(nearest, outside + inside);
    }
    return nearest;
}

float ObstacleMap::ClearanceAlong(Vec2 from, Vec2 to) const {
    const float length = glm::length(to - from);
    // At least one step, so equal ends do not divide by zero. A way of 0.5 m takes 3 steps and 4
    // samples, both ends included.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i <= steps; ++i) {
        least = std::min(least, Clearance(from + (to - from) * (static_cast<float>(i) / steps)));
    }
    return least;
}

}  // namespace furrow
