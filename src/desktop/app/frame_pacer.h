#pragma once

#include <optional>

namespace furrow {

// When the next frame may start, so that the game never draws faster than the display shows:
// frames start on a steady grid of the cap's interval. Where the swap waits for the display
// (vsync) a frame already lasts a whole interval and the wait comes to nothing; where it does not
// (a virtual display, some drivers) the loop sleeps out the rest of the interval. Frames that
// change nothing on screen (see FrameRenderer) come at the idle rate. Pure arithmetic on seconds
// of a steady clock: the caller does the sleeping.
class FramePacer {
public:
    // Without a cap from the player and without a refresh rate from the display.
    static constexpr double kDefaultRate = 60;
    // Frames per second while nothing changes on screen: often enough for timers, music and a
    // quick answer to input, which also wakes the loop at once.
    static constexpr double kIdleRate = 30;

    // `rate` in frames per second; nullopt: no cap (the loop runs as fast as frames are drawn).
    explicit FramePacer(std::optional<double> rate) : rate_(rate) {}

    std::optional<double> Rate() const { return rate_; }

    // Seconds from `now` until the next frame may start; 0 before the first frame. `idle`: the last
    // frame drew nothing, so the next one comes an idle interval after it.
    double WaitFrom(double now, bool idle) const;
    // A frame starts at `now` (after the wait): the grid moves on by one interval, or starts again
    // from `now` when the loop fell behind by more than an interval (a slow frame is not made up
    // for by a burst of fast ones).
    void FrameStarted(double now);

    // The cap: --fps-cap when given, else the stored setting, else the display's refresh rate in
    // Hz (0 or less: unknown). For the first two 0 means "off", no cap.
    static std::optional<double> ChooseRate(std::optional<int> commandLine, std::optional<int> stored,
                                            int displayHz);

private:
    double Interval() const { return rate_ ? 1.0 / *rate_ : 0.0; }
    double IdleInterval() const;

    std::optional<double> rate_;
    std::optional<double> lastStart_;
    double next_ = 0;
};

}  // namespace furrow
