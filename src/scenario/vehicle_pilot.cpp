#include "scenario/vehicle_pilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "platform/scene_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/obstacle_map.h"

namespace furrow {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A driver's feel for the tractor: the wheels turn less at speed, at top speed about this part of
// their lock, and the brake is trusted with this part of its strength when planning a stop.
constexpr float kLockAtTopSpeed = 0.4f;
constexpr float kTrustedBrake = 0.4f;
// Metres per second below which the tractor stands, and the slowest it is driven on the way.
constexpr float kStanding = 0.3f;
constexpr float kCrawl = 2.0f;
// Metres of the point looked at ahead: at least, at most, and per m/s of speed.
constexpr float kLookMin = 2.2f;
constexpr float kLookMax = 5.0f;
constexpr float kLookPerSpeed = 0.4f;
// Metres from the end at which a way driven through is done, and within which a stop is done.
constexpr float kPassReach = 0.8f;
constexpr float kStopReach = 0.35f;
// Seconds with the throttle held and no headway before backing up, and how long it backs.
constexpr float kStuckSeconds = 1.0f;
constexpr float kBackSeconds = 1.4f;
// Seconds a tractor backs at most to bring a goal out of its turning circle.
constexpr float kTurnBackSeconds = 4.0f;
// Metres of the way ahead whose bends the speed is set for.
constexpr float kBendsLookedAt = 25.0f;
// Metres of room kept behind a backing tractor.
constexpr float kRoomBehind = 0.4f;

float Positive(float value, float fallback) {
    return std::isfinite(value) && value > 0 ? value : fallback;
}

}  // namespace

VehiclePilot::VehiclePilot(VehicleController& vehicle, const ObstacleMap& obstacles, float cruise)
    : vehicle_(vehicle), obstacles_(obstacles) {
    const float top = Positive(vehicle.topSpeed, 8);
    cruise_ = cruise > 0 ? std::min(cruise, top) : top;
}

void VehiclePilot::Follow(std::vector<Vec2> way, bool stop) {
    way_.clear();
    way_.push_back(Place());
    way_.insert(way_.end(), way.begin(), way.end());
    stop_ = stop;
    leg_ = 0;
    along_ = 0;
    stuckSeconds_ = 0;
    wantsNewWay_ = false;
}

Vec2 VehiclePilot::Place() const {
    return Ground(vehicle_.Object().Position());
}

Vec2 VehiclePilot::Heading() const {
    const Vec2 forward = Ground(vehicle_.Object().Forward());
    return glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec2(0, -1);
}

float VehiclePilot::TurningRadius(float speed) const {
    const float top = Positive(vehicle_.topSpeed, 8);
    const float lock = glm::radians(std::clamp(vehicle_.steering, 1.0f, 60.0f)) *
                       (1 - (1 - kLockAtTopSpeed) * std::min(1.0f, std::abs(speed) / top));
    return Positive(vehicle_.wheelBase, 2.4f) / std::tan(lock);
}

float VehiclePilot::DriveLength(Vec2 point, float radius) const {
    const Vec2 offset = point - Place();
    const Vec2 heading = Heading();
    const Vec2 right(-heading.y, heading.x);
    // Mirrored to the right: the turn goes round a circle centred `radius` to the right.
    const Vec2 local(std::abs(glm::dot(offset, right)), glm::dot(offset, heading));
    const Vec2 toPoint = local - Vec2(radius, 0);
    const float fromCentre = glm::length(toPoint);
    if (fromCentre < radius) {
        return 2 * kPi * radius + glm::length(offset);
    }
    const float tangent = std::sqrt(fromCentre * fromCentre - radius * radius);
    const float leave = std::atan2(toPoint.y, toPoint.x) + std::acos(radius / fromCentre);
    const float arc = std::fmod(kPi - leave + 4 * kPi, 2 * kPi);
    return radius * arc + tangent;
}

void VehiclePilot::TrackProgress() {
    const Vec2 here = Place();
    // The nearest point of this leg or the next two, never going back.
    float best = 1e30f;
    std::size_t bestLeg = leg_;
    float bestAlong = along_;
    for (std::size_t leg = leg_; leg + 1 < way_.size() && leg < leg_ + 3; ++leg) {
        const Vec2 start = way_[leg];
        const Vec2 span = way_[leg + 1] - start;
        const float length = glm::length(span);
        if (length < 1e-4f) {
            continue;
        }
        const float at =
            std::clamp(glm::dot(here - start, span / length), leg == leg_ ? along_ : 0.0f, length);
        const float distance = glm::length(start + span / length * at - here);
        if (distance < best - 1e-3f) {
            best = distance;
            bestLeg = leg;
            bestAlong = at;
        }
    }
    leg_ = bestLeg;
    along_ = bestAlong;
}

Vec2 VehiclePilot::PointAhead(float metres) const {
    std::size_t leg = leg_;
    float at = along_ + metres;
    while (leg + 1 < way_.size()) {
        const float length = glm::length(way_[leg + 1] - way_[leg]);
        if (at <= length || leg + 2 == way_.size()) {
            if (length < 1e-4f) {
                return way_[leg + 1];
            }
            const float clamped = std::min(at, length);
            return way_[leg] + (way_[leg + 1] - way_[leg]) / length * clamped;
        }
        at -= length;
        ++leg;
    }
    return way_.back();
}

float VehiclePilot::Remaining() const {
    if (way_.size() < 2) {
        return 0;
    }
    float left = -along_;
    for (std::size_t leg = leg_; leg + 1 < way_.size(); ++leg) {
        left += glm::length(way_[leg + 1] - way_[leg]);
    }
    return left;
}

bool VehiclePilot::Arrived() const {
    if (way_.size() < 2) {
        return true;
    }
    const float distance = glm::length(way_.back() - Place());
    if (stop_) {
        return distance < kStopReach && std::abs(vehicle_.ForwardSpeed()) < kStanding;
    }
    // Driven past the end close by also counts: the way goes on from here.
    return distance < kPassReach ||
           (leg_ + 2 == way_.size() && Remaining() < 0.05f && distance < 2 * kPassReach);
}

float VehiclePilot::SteerTowards(Vec2 target, float speed, float& curvature) const {
    const float halfBase = Positive(vehicle_.wheelBase, 2.4f) / 2;
    const Vec2 heading = Heading();
    const Vec2 rear = Place() - heading * halfBase;
    const Vec2 toTarget = target - rear;
    const float distance = std::max(glm::length(toTarget), 0.5f);
    const Vec2 right(-heading.y, heading.x);
    const float angle = std::atan2(glm::dot(toTarget, right), glm::dot(toTarget, heading));
    curvature = 2 * std::sin(angle) / distance;
    // The arc through the target also holds behind the tractor; straight behind it would lead
    // away, so there the tractor turns as hard as it can.
    if (std::abs(angle) > kPi * 5 / 6) {
        curvature = std::copysign(1 / TurningRadius(0), angle);
    }
    const float wheelAngle = std::atan(curvature * 2 * halfBase);
    const float lock = std::atan(2 * halfBase / TurningRadius(speed));
    return std::clamp(wheelAngle / lock, -1.0f, 1.0f);
}

float VehiclePilot::SpeedFor(float curvature) const {
    // The fastest the tractor can go and still turn this tightly, with a little to spare.
    const float top = Positive(vehicle_.topSpeed, 8);
    const float lock = glm::radians(std::clamp(vehicle_.steering, 1.0f, 60.0f));
    const float needed = std::atan(std::abs(curvature) * 1.1f * Positive(vehicle_.wheelBase, 2.4f));
    const float share = (1 - needed / lock) / (1 - kLockAtTopSpeed);
    return std::clamp(top * share, kCrawl, cruise_);
}

void VehiclePilot::SetSpeed(float speed, float target, float steer) {
    VehicleInput input;
    input.steer = steer;
    const float gap = target - speed;
    if (target < 0.05f) {
        // Standing still: the brake until it stands, then nothing (held, it would reverse).
        input.brake = speed > kStanding ? 1.0f : 0.0f;
    } else if (gap > -0.3f) {
        input.throttle = std::clamp(0.35f + 0.8f * gap, 0.0f, 1.0f);
    } else if (gap < -0.8f && speed > kStanding) {
        input.brake = std::clamp(-gap * 0.35f, 0.15f, 1.0f);
    }
    vehicle_.SetInput(input);
}

bool VehiclePilot::EndOutOfReach(float speed) const {
    const Vec2 heading = Heading();
    const Vec2 toEnd = way_.back() - Place();
    const Vec2 local(std::abs(glm::dot(toEnd, Vec2(-heading.y, heading.x))), glm::dot(toEnd, heading));
    const float radius = TurningRadius(speed);
    const bool insideCircle = glm::length(local - Vec2(radius, 0)) < radius;
    const bool closeBehind = local.y < 0 && glm::length(toEnd) < 2 * radius;
    return Remaining() < 3 * radius && glm::length(toEnd) > (stop_ ? kStopReach : kPassReach) &&
           (insideCircle || closeBehind);
}

void VehiclePilot::StartBacking(float steer, float seconds, bool untilInReach) {
    backingSteer_ = steer;
    backingSeconds_ = seconds;
    backingUntilInReach_ = untilInReach;
    stuckSeconds_ = 0;
}

bool VehiclePilot::Backing(float seconds) {
    if (backingSeconds_ <= 0) {
        return false;
    }
    backingSeconds_ -= seconds;
    const Vec2 heading = Heading();
    const float halfWidth = 0.9f;
    const float halfLength = Positive(vehicle_.wheelBase, 2.4f) / 2 + 0.6f;
    const bool roomBehind =
        obstacles_.Clearance(Place() - heading * (halfLength + kRoomBehind)) > halfWidth + kRoomBehind;
    // Backing to turn ends once the goal can be reached driving forwards, with a margin for the
    // turning circle of the start.
    const bool inReach = backingUntilInReach_ && !EndOutOfReach(kCrawl * 2);
    if (backingSeconds_ <= 0 || !roomBehind || inReach) {
        backingSeconds_ = 0;
        wantsNewWay_ = !backingUntilInReach_;
        vehicle_.SetInput({});
        return false;
    }
    VehicleInput input;
    input.brake = 1;
    input.steer = backingSteer_;
    vehicle_.SetInput(input);
    return true;
}

void VehiclePilot::Drive(float seconds) {
    if (Backing(seconds)) {
        return;
    }
    if (way_.size() < 2) {
        vehicle_.SetInput({});
        return;
    }
    TrackProgress();
    const float speed = vehicle_.ForwardSpeed();
    const float left = Remaining();
    const float look = std::clamp(kLookMin + kLookPerSpeed * std::abs(speed), kLookMin, kLookMax);
    const Vec2 target = PointAhead(look);
    const Vec2 heading = Heading();
    const Vec2 toEnd = way_.back() - Place();
    const float endAhead = glm::dot(toEnd, heading);

    // A goal close by and behind, or inside the turning circle, would be circled for ever: stop,
    // then back up with the wheels turned away from it, which swings the nose round to it.
    if (EndOutOfReach(speed)) {
        if (std::abs(speed) > kStanding) {
            vehicle_.SetInput({0, speed > 0 ? 1.0f : 0.0f, 0});
            return;
        }
        const float side = glm::dot(toEnd, Vec2(-heading.y, heading.x));
        StartBacking(side > 0 ? -1.0f : 1.0f, kTurnBackSeconds, true);
        if (Backing(seconds)) {
            return;
        }
    }

    float curvature = 0;
    float steer = SteerTowards(target, speed, curvature);
    float wanted = SpeedFor(curvature);
    // Slow in time for the bends ahead and for the stop.
    const float brake = Positive(vehicle_.brakeStrength, 6) * kTrustedBrake;
    for (float ahead = look; ahead < std::min(left, kBendsLookedAt); ahead += 2.0f) {
        // The bend at `ahead` as the pursuit will take it: the turn between the way into that point
        // and the way on from it, over one look-ahead.
        const Vec2 from = PointAhead(ahead);
        const Vec2 onward = PointAhead(ahead + look) - from;
        const Vec2 before = from - PointAhead(ahead - 1.0f);
        if (glm::length(onward) < 0.1f || glm::length(before) < 0.01f) {
            break;
        }
        const float turn =
            std::acos(std::clamp(glm::dot(glm::normalize(onward), glm::normalize(before)), -1.0f, 1.0f));
        const float bendSpeed = SpeedFor(2 * std::sin(std::min(turn, kPi / 2)) / look);
        wanted = std::min(wanted, std::sqrt(bendSpeed * bendSpeed + 2 * brake * (ahead - look / 2)));
    }
    if (stop_) {
        // Short of the end beside the way, the straight distance is what is left.
        const float toStop = std::max(0.0f, std::max(left, glm::length(toEnd)) - kStopReach * 0.5f);
        wanted = std::min(wanted,
                          std::max(std::sqrt(2 * brake * toStop), toStop > kStopReach ? kCrawl / 2 : 0.0f));
        if (toStop < kStopReach * 0.5f) {
            wanted = 0;
        }
    }
    // Overshot a stop: back up to it, straight.
    if (stop_ && leg_ + 2 == way_.size() && left < 0.05f && endAhead < -kStopReach &&
        std::abs(speed) < 1.0f) {
        VehicleInput input;
        input.brake = 0.6f;
        vehicle_.SetInput(input);
        return;
    }

    // Throttle held without headway: stuck against something; back up, turning the other way.
    const VehicleInput& applied = vehicle_.AppliedInput();
    if (applied.throttle > 0.2f && std::abs(speed) < kStanding) {
        stuckSeconds_ += seconds;
        if (stuckSeconds_ > kStuckSeconds) {
            StartBacking(lastSteer_ >= 0 ? -1.0f : 1.0f, kBackSeconds, false);
            Backing(seconds);
            return;
        }
    } else {
        stuckSeconds_ = 0;
    }
    lastSteer_ = steer;
    SetSpeed(speed, wanted, steer);
}

}  // namespace furrow
