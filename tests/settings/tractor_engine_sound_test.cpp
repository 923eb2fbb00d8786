// The engine sound's mapping from speed and throttle to revs, pitch and volume (when it falls
// silent is played through the career and parking scenes).
#include "settings/tractor_engine_sound.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow {
namespace {

TEST(TractorEngineSound, RevsPitchAndVolumeFollowSpeedAndThrottle) {
    const TractorEngineSound engine;  // the defaults the tractors use
    struct Case {
        float speedShare;
        float throttle;
        float revs;
        float pitch;
        float volume;
    };
    // idle pitch 0.9, full 2.1; idle volume 0.22, full 0.7; throttle alone reaches 0.3 of the revs.
    const Case cases[] = {
        {0, 0, 0, 0.9f, 0.22f},         // standing, idle
        {0, 1, 0.3f, 1.26f, 0.5656f},   // full throttle before the wheels turn
        {0.5f, 1, 0.5f, 1.5f, 0.604f},  // half speed under full throttle
        {0.5f, 0, 0.5f, 1.5f, 0.316f},  // coasting at half speed: same note, quieter
        {1, 1, 1, 2.1f, 0.7f},          // flat out
        {1.4f, 1, 1, 2.1f, 0.7f},       // downhill past top speed: held at full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed share " << c.speedShare << ", throttle " << c.throttle);
        const float revs = engine.TargetRevs(c.speedShare, c.throttle);
        EXPECT_NEAR(revs, c.revs, 1e-5f);
        EXPECT_NEAR(engine.PitchAt(revs), c.pitch, 1e-5f);
        EXPECT_NEAR(engine.VolumeAt(revs, std::min(c.throttle, 1.0f)), c.volume, 1e-4f);
    }
}

}  // namespace
}  // namespace furrow
