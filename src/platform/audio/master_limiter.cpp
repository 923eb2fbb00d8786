#include "platform/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace furrow {

MasterLimiter::MasterLimiter(int sampleRate)
    : release_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * std::max(1, sampleRate))))) {}

float MasterLimiter::Process(float sample) {
    const float level = std::abs(sample);
    // Non-finite input would poison the envelope for good.
    if (!std::isfinite(level)) {
        return 0.0f;
    }
    envelope_ = std::max(level, envelope_ * release_);
    // The envelope is never below the sample, so the result never passes the ceiling.
    return sample * Gain();
}

float MasterLimiter::Gain() const {
    return envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
}

}  // namespace furrow
