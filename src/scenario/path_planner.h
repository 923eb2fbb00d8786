#pragma once

#include <vector>

#include "platform/math_types.h"

namespace furrow {

class ObstacleMap;

// Finds a way over an obstacle map for a round mover of `radius` metres: A* over a grid of the
// ground round both ends, kept away from footprints where there is room, and then pulled tight
// into straight legs. Points are (x, z) in metres of the world.
class PathPlanner {
public:
    // Metres of a grid cell, and metres of ground searched beyond the box round both ends.
    static constexpr float kCell = 0.5f;
    static constexpr float kMargin = 24.0f;

    PathPlanner(const ObstacleMap& map, float radius) : map_(map), radius_(radius) {}

    // The corners of the way from `from` to `to`, ending with `to` itself (or, when `to` lies
    // inside a footprint, with the nearest point the mover can reach); `from` is not included.
    // A clear straight line is one leg. Empty when the mover cannot get out of where it stands.
    std::vector<Vec2> Plan(Vec2 from, Vec2 to) const;

private:
    const ObstacleMap& map_;
    float radius_;
};

}  // namespace furrow
