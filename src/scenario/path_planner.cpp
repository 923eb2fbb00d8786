#include "scenario/path_planner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>

#include "scenario/obstacle_map.h"

namespace furrow {

namespace {

// Metres beyond the radius at which a way starts to pay for running close to an obstacle, and the
// price per metre of closeness: ways keep to the middle of gaps when they can.
constexpr float kComfort = 1.0f;
constexpr float kClosenessPrice = 2.0f;
// A cell closer than the radius (the mover would scrape) costs this many times the price: crossed
// only where there is no other way (out of a tight start, into a tight goal).
constexpr float kScrapePrice = 20.0f;

struct Grid {
    Vec2 origin;
    int columns = 0;
    int rows = 0;

    int Index(int column, int row) const { return row * columns + column; }
    Vec2 Centre(int index) const {
        return origin +
               Vec2(static_cast<float>(index % columns) + 0.5f, static_cast<float>(index / columns) + 0.5f) *
                   PathPlanner::kCell;
    }
    int CellOf(Vec2 point) const {
        const Vec2 cell = (point - origin) / PathPlanner::kCell;
        const int column = std::clamp(static_cast<int>(cell.x), 0, columns - 1);
        const int row = std::clamp(static_cast<int>(cell.y), 0, rows - 1);
        return Index(column, row);
    }
};

}  // namespace

std::vector<Vec2> PathPlanner::Plan(Vec2 from, Vec2 to) const {
    if (map_.ClearanceAlong(from, to) >= radius_) {
        return {to};
    }
    Grid grid;
    const Vec2 low = glm::min(from, to) - Vec2(kMargin);
    const Vec2 high = glm::max(from, to) + Vec2(kMargin);
    grid.origin = low;
    grid.columns = static_cast<int>(std::ceil((high.x - low.x) / kCell));
    grid.rows = static_cast<int>(std::ceil((high.y - low.y) / kCell));
    const int cells = grid.columns * grid.rows;
    std::vector<float> clearance(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        clearance[static_cast<std::size_t>(i)] = map_.Clearance(grid.Centre(i));
    }
    const int start = grid.CellOf(from);
    const int goal = grid.CellOf(to);
    // The cell that ends the search: the goal, or, when the goal lies inside an obstacle, the open
    // cell nearest to it that the search reaches.
    const bool goalInside = clearance[static_cast<std::size_t>(goal)] < 0;

    std::vector<float> cost(static_cast<std::size_t>(cells), std::numeric_limits<float>::max());
    std::vector<int> cameFrom(static_cast<std::size_t>(cells), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = 0;
    open.emplace(glm::length(to - grid.Centre(start)), start);
    int reached = -1;
    float nearestToGoal = std::numeric_limits<float>::max();
    while (!open.empty()) {
        const auto [estimate, cell] = open.top();
        open.pop();
        const Vec2 centre = grid.Centre(cell);
        const float toGoal = glm::length(to - centre);
        if (cell == goal) {
            reached = cell;
            break;
        }
        if (goalInside && toGoal < nearestToGoal) {
            nearestToGoal = toGoal;
            reached = cell;
        }
        if (estimate - toGoal > cost[static_cast<std::size_t>(cell)] + 1e-3f) {
            continue;  // a stale entry
        }
        const int column = cell % grid.columns;
        const int row = cell / grid.columns;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx;
                const int r = row + dz;
                if ((dx == 0 && dz == 0) || c < 0 || r < 0 || c >= grid.columns || r >= grid.rows) {
                    continue;
                }
                const int next = grid.Index(c, r);
                const float room = clearance[static_cast<std::size_t>(next)];
                const bool scrapes = room < radius_;
                if (room < 0) {
                    continue;
                }
                float price = kCell * std::sqrt(static_cast<float>(dx * dx + dz * dz));
                price *= 1 + kClosenessPrice * std::max(0.0f, radius_ + kComfort - room);
                if (scrapes) {
                    price *= kScrapePrice;
                }
                const float total = cost[static_cast<std::size_t>(cell)] + price;
                if (total < cost[static_cast<std::size_t>(next)]) {
                    cost[static_cast<std::size_t>(next)] = total;
                    cameFrom[static_cast<std::size_t>(next)] = cell;
                    open.emplace(total + glm::length(to - grid.Centre(next)), next);
                }
            }
        }
    }
    if (reached < 0) {
        return {};
    }
    std::vector<Vec2> cellsOnWay;
    for (int cell = reached; cell != start && cell >= 0; cell = cameFrom[static_cast<std::size_t>(cell)]) {
        cellsOnWay.push_back(grid.Centre(cell));
    }
    std::reverse(cellsOnWay.begin(), cellsOnWay.end());
    if (!goalInside) {
        if (cellsOnWay.empty()) {
            cellsOnWay.push_back(to);
        } else {
            cellsOnWay.back() = to;
        }
    }
    // Pulled tight: from each corner, straight on to the farthest point of the way that is no
    // closer to an obstacle than the grid way between them.
    std::vector<Vec2> corners;
    Vec2 here = from;
    std::size_t next = 0;
    while (next < cellsOnWay.size()) {
        std::size_t farthest = next;
        float leastOnGrid = map_.Clearance(cellsOnWay[next]);
        for (std::size_t i = next + 1; i < cellsOnWay.size(); ++i) {
            leastOnGrid = std::min(leastOnGrid, map_.Clearance(cellsOnWay[i]));
            if (map_.ClearanceAlong(here, cellsOnWay[i]) >= std::min(radius_, leastOnGrid)) {
                farthest = i;
            }
        }
        here = cellsOnWay[farthest];
        corners.push_back(here);
        next = farthest + 1;
    }
    return corners;
}

}  // namespace furrow
