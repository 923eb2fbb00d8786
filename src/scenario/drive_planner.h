#pragma once

#include <vector>

#include "platform/math_types.h"

namespace furrow {

class ObstacleMap;

// Plans a drive for a tractor over an obstacle map: a search over places and headings (A* on a
// grid of half metres and 32 headings) whose moves are one-metre arcs no tighter than the
// tractor's turning circle, so that the way can be driven as planned, forwards. The body is a
// row of three circles over the tractor's box, kept clear of every footprint. Points are (x, z)
// in metres of the world.
class DrivePlanner {
public:
    struct Body {
        float halfWidth;
        float halfLength;
        // Metres of the tightest turn the plan asks for.
        float turningRadius;
    };

    DrivePlanner(const ObstacleMap& map, Body body) : map_(map), body_(body) {}

    // Points a metre apart from the tractor at `from` facing `heading` to `to`, ending with `to`;
    // `arrival` is the heading to come in with (zero: any). Empty when no drive is found.
    std::vector<Vec2> Plan(Vec2 from, Vec2 heading, Vec2 to, Vec2 arrival) const;

private:
    const ObstacleMap& map_;
    Body body_;
};

}  // namespace furrow
