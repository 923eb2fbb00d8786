#pragma once

#include <vector>

#include "platform/math_types.h"

namespace furrow {

class Scene;
class SceneObject;

// A world position on the ground plane the planners work in: x and z.
inline Vec2 Ground(Vec3 v) {
    return {v.x, v.z};
}

// The ground plan of what a mover can run into, seen from above: the footprints of the solid
// colliders of the live scene that reach into the mover's height band. Triggers, the ground and
// the mover's own colliders are left out. Points are (x, z) in metres of the world.
class ObstacleMap {
public:
    // Surveys the scene as it is now for a mover whose feet are at height `base`, `height` metres
    // tall. Colliders whose tops are no higher than a low step above its feet are ground.
    static ObstacleMap Survey(const Scene& scene, const SceneObject& mover, float base, float height);

    // Metres from `point` to the nearest footprint; negative inside one, very large on an open plan.
    float Clearance(Vec2 point) const;
    // The least clearance along the straight way from `from` to `to`, looked at every few centimetres.
    float ClearanceAlong(Vec2 from, Vec2 to) const;
    bool Empty() const { return footprints_.empty(); }

private:
    // A rectangle on the ground: centre, unit axes and half sizes along them.
    struct Footprint {
        Vec2 centre{0, 0};
        Vec2 axisU{1, 0};
        Vec2 axisV{0, 1};
        Vec2 half{0, 0};
    };

    void AddCollidersOf(const SceneObject& object, const SceneObject& mover, float bottom, float top);

    std::vector<Footprint> footprints_;
};

}  // namespace furrow
