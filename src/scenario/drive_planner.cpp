#include "scenario/drive_planner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <queue>
#include <unordered_map>

#include "scenario/obstacle_map.h"

namespace furrow {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kHeadings = 32;
constexpr float kCell = 0.5f;
// Metres of one move, and of the steps at which a move is checked against the obstacles.
constexpr float kMove = 1.0f;
constexpr int kChecksPerMove = 4;
// Metres of ground searched beyond the box round both ends, and of the clearance field's cells.
constexpr float kMargin = 20.0f;
constexpr float kFieldCell = 0.25f;
// Metres kept between the body's circles and a footprint; and metres beyond that at which a way
// starts to pay for running close.
constexpr float kRoom = 0.2f;
constexpr float kComfort = 1.0f;
// Arrival: metres from the goal and radians off the arrival heading.
constexpr float kArrivalReach = 0.75f;
constexpr float kArrivalAngle = 0.12f;
// Metres of the straight run in to a goal with a heading.
constexpr float kRunIn = 4.0f;
// Moves expanded before the search gives up, and the weight that makes it greedier.
constexpr int kMostExpansions = 200000;
constexpr float kGreed = 1.3f;
// The part of the turning circle's curvature of each move: full left to full right.
constexpr float kTurns[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};

// The clearance of the obstacle map sampled on a grid, for quick look-ups during the search.
class ClearanceField {
public:
    ClearanceField(const ObstacleMap& map, Vec2 low, Vec2 high) : low_(low) {
        columns_ = static_cast<int>(std::ceil((high.x - low.x) / kFieldCell)) + 1;
        rows_ = static_cast<int>(std::ceil((high.y - low.y) / kFieldCell)) + 1;
        values_.resize(static_cast<std::size_t>(columns_ * rows_));
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                values_[static_cast<std::size_t>(r * columns_ + c)] =
                    map.Clearance(low + Vec2(static_cast<float>(c), static_cast<float>(r)) * kFieldCell);
            }
        }
    }

    // The clearance at the nearest sample, less half a cell's diagonal so that it never flatters;
    // outside the field nothing is clear.
    float At(Vec2 point) const {
        const Vec2 cell = (point - low_) / kFieldCell + Vec2(0.5f);
        const int c = static_cast<int>(std::floor(cell.x));
        const int r = static_cast<int>(std::floor(cell.y));
        if (c < 0 || r < 0 || c >= columns_ || r >= rows_) {
            return -1;
        }
        return values_[static_cast<std::size_t>(r * columns_ + c)] - kFieldCell * 0.71f;
    }

private:
    Vec2 low_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> values_;
};

struct Node {
    Vec2 place;
    float angle;
    float cost;
    int parent;
};

Vec2 HeadingOf(float angle) {
    return {std::sin(angle), -std::cos(angle)};
}

float AngleOf(Vec2 heading) {
    return std::atan2(heading.x, -heading.y);
}

float AngleBetween(float a, float b) {
    return std::abs(std::remainder(a - b, 2 * kPi));
}

}  // namespace

std::vector<Vec2> DrivePlanner::Plan(Vec2 from, Vec2 heading, Vec2 end, Vec2 arrival) const {
    // A goal with a heading is come in to straight over the last metres, so that the tractor is
    // lined up before it gets there (a bay between cones).
    const bool lineUp = glm::length(arrival) > 1e-3f && glm::length(end - from) > kRunIn * 2;
    const Vec2 to = lineUp ? end - glm::normalize(arrival) * kRunIn : end;
    const Vec2 low = glm::min(from, to) - Vec2(kMargin);
    const Vec2 high = glm::max(from, to) + Vec2(kMargin);
    const ClearanceField field(map_, low, high);
    const bool anyArrival = glm::length(arrival) < 1e-3f;
    const float arrivalAngle = anyArrival ? 0 : AngleOf(arrival);

    // Three circles along the body cover its box.
    const float third = body_.halfLength * 2 / 3;
    const float circle = std::sqrt(body_.halfWidth * body_.halfWidth + third * third / 4);
    const float offsets[] = {-third, 0, third};
    const auto room = [&](Vec2 place, float angle) {
        const Vec2 along = HeadingOf(angle);
        float least = 1e9f;
        for (float offset : offsets) {
            least = std::min(least, field.At(place + along * offset) - circle);
        }
        return least;
    };
    // A start that already scrapes may still drive out of it, no closer than it is.
    const float startRoom = std::min(kRoom, room(from, AngleOf(heading)));

    const int columns = static_cast<int>(std::ceil((high.x - low.x) / kCell));
    const auto key = [&](Vec2 place, float angle) {
        const int c = static_cast<int>((place.x - low.x) / kCell);
        const int r = static_cast<int>((place.y - low.y) / kCell);
        const int h = static_cast<int>(std::lround(std::remainder(angle, 2 * kPi) / (2 * kPi) * kHeadings) +
                                       kHeadings) %
                      kHeadings;
        return (static_cast<long long>(r) * columns + c) * kHeadings + h;
    };

    std::vector<Node> nodes{{from, AngleOf(heading), 0, -1}};
    std::unordered_map<long long, float> best;
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.emplace(glm::length(to - from) * kGreed, 0);
    int found = -1;
    for (int expanded = 0; !open.empty() && expanded < kMostExpansions; ++expanded) {
        const int index = open.top().second;
        open.pop();
        const Node node = nodes[static_cast<std::size_t>(index)];
        if (glm::length(node.place - to) < kArrivalReach &&
            (anyArrival || AngleBetween(node.angle, arrivalAngle) < kArrivalAngle)) {
            found = index;
            break;
        }
        for (float turn : kTurns) {
            const float curvature = turn / body_.turningRadius;
            Vec2 place = node.place;
            float angle = node.angle;
            float least = 1e9f;
            for (int step = 0; step < kChecksPerMove; ++step) {
                const float length = kMove / kChecksPerMove;
                angle += curvature * length;
                place += HeadingOf(angle - curvature * length / 2) * length;
                least = std::min(least, room(place, angle));
            }
            if (least < std::min(kRoom, startRoom)) {
                continue;
            }
            float cost = node.cost + kMove * (1 + 0.15f * std::abs(turn));
            cost += kMove * 2 * std::max(0.0f, kRoom + kComfort - least);
            const long long id = key(place, angle);
            const auto seen = best.find(id);
            if (seen != best.end() && seen->second <= cost) {
                continue;
            }
            best[id] = cost;
            nodes.push_back({place, angle, cost, index});
            // Towards a goal with a heading, the estimate also counts the turn still to make.
            float estimate = glm::length(to - place);
            if (!anyArrival) {
                estimate += AngleBetween(angle, arrivalAngle) * body_.turningRadius * 0.5f;
            }
            open.emplace(cost + estimate * kGreed, static_cast<int>(nodes.size()) - 1);
        }
    }
    if (found < 0) {
        return {};
    }
    std::vector<Vec2> way;
    for (int index = found; index > 0; index = nodes[static_cast<std::size_t>(index)].parent) {
        way.push_back(nodes[static_cast<std::size_t>(index)].place);
    }
    std::reverse(way.begin(), way.end());
    way.push_back(to);
    if (lineUp) {
        for (float along = kMove; along < kRunIn; along += kMove) {
            way.push_back(to + glm::normalize(arrival) * along);
        }
        way.push_back(end);
    }
    return way;
}

}  // namespace furrow
