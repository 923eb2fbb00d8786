/*
 * Spaces frame starts on a steady clock: WaitFrom measures the time left until the start that the
 * last FrameStarted call set, or until an idle interval has passed.
 */
#include "desktop/app/frame_pacer.h"

#include <algorithm>

namespace furrow {

double FramePacer::IdleInterval() const {
    // A cap below 30 holds for idle frames too: 10 gives 0.1 s, 60 or none gives 1/30 s.
    return 1.0 / std::min(kIdleRate, rate_.value_or(kIdleRate));
}

double FramePacer::WaitFrom(double now, bool idle) const {
    if (!lastStart_) {
        return 0;
    }
    const double due = idle ? *lastStart_ + IdleInterval() : next_;
    return std::max(0.0, due - now);
}

void FramePacer::FrameStarted(double now) {
    if (!lastStart_ || now > next_ + Interval()) {
        next_ = now;
    }
    lastStart_ = now;
    next_ += Interval();
}

std::optional<double> FramePacer::ChooseRate(std::optional<int> commandLine, std::optional<int> stored,
                                             int displayHz) {
    const std::optional<int> chosen = commandLine ? commandLine : stored;
    if (chosen) {
        return *chosen > 0 ? std::optional<double>(*chosen) : std::nullopt;
    }
    return displayHz > 0 ? displayHz : kDefaultRate;
}

}  // namespace furrow
