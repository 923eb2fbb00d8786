#pragma once

#include <vector>

#include "platform/math_types.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class ObstacleMap;
class VehicleController;

// Drives a vehicle along a way through its controls alone — throttle, brake and steering, as the
// keyboard and the touch schemes set them — reading back only what a player sees: where the
// tractor is, where it points and how fast it goes. It steers by pure pursuit of a point a little
// ahead on the way, slows for bends and for the stop at the end, and backs up, steering the other
// way, when the tractor is stuck against something or its goal lies inside its turning circle.
class VehiclePilot {
public:
    // `obstacles` keeps a backing tractor off what stands behind it; `cruise` is m/s (0: top speed).
    VehiclePilot(VehicleController& vehicle, const ObstacleMap& obstacles, float cruise);

    // A new way: corners (x, z) from where the tractor is now. With `stop` it stands at the end.
    void Follow(std::vector<Vec2> way, bool stop);
    // Sets the vehicle's input for the frame that follows; `seconds` of game time since the last.
    void Drive(float seconds);

    // Whether the tractor is at the end of the way (and, for a stop, standing there).
    bool Arrived() const;
    // Set after backing out of a dead end: the way should be planned again from here.
    bool WantsNewWay() const { return wantsNewWay_; }
    // Metres left along the way.
    float Remaining() const;

    // Metres of the tightest circle the tractor turns at `speed` m/s.
    float TurningRadius(float speed) const;
    // Metres of the shortest forward drive from where the tractor stands to `point`: a turn at
    // `radius` towards it, then straight on. Goals inside the turning circle cost a loop.
    float DriveLength(Vec2 point, float radius) const;

private:
    Vec2 Place() const;
    Vec2 Heading() const;
    // Where the way is closest to the tractor, as the index of its leg and the metres along it.
    void TrackProgress();
    Vec2 PointAhead(float metres) const;
    float SteerTowards(Vec2 target, float speed, float& curvature) const;
    float SpeedFor(float curvature) const;
    void SetSpeed(float speed, float target, float steer);
    // Backing up for a while: true while it goes on.
    bool Backing(float seconds);
    // `untilInReach` ends the backing early, once the end of the way can be reached forwards.
    void StartBacking(float steer, float seconds, bool untilInReach);
    // Whether the end of the way is close and inside the turning circle at `speed`, or behind.
    bool EndOutOfReach(float speed) const;

    VehicleController& vehicle_;
    const ObstacleMap& obstacles_;
    float cruise_;
    std::vector<Vec2> way_;
    bool stop_ = false;
    std::size_t leg_ = 0;
    float along_ = 0;
    float stuckSeconds_ = 0;
    float backingSeconds_ = 0;
    float backingSteer_ = 0;
    bool backingUntilInReach_ = false;
    float lastSteer_ = 0;
    bool wantsNewWay_ = false;
};

}  // namespace furrow
