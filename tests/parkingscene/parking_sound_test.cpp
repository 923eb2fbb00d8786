// What a parking level sounds like, mixed without a device: no music on the objective panel, music
// from the confirmation, the hold's ticks and the completion sting as the music stops, the knock
// and failure sting of a hit, and silence when the stored switches are off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "parking_scene_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"
#include "scenario/play_harness_error.h"

namespace furrow {
namespace {

bool Has(const std::vector<std::string>& clips, const std::string& name) {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
}

class ParkingSoundTest : public testing::ParkingSceneFixture {
protected:
    std::vector<std::string> HeardNow() {
        harness.TakeHeardClips();
        harness.Tick(1);
        return harness.TakeHeardClips();
    }
    float Peak() {
        float peak = 0;
        for (float sample : harness.FrameAudio()) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }
};

TEST_F(ParkingSoundTest, MusicFromTheConfirmationTicksWhileHoldingAndAStingAsTheMusicStops) {
    StartLevel(2);
    // The scene's music switch turns the music on as the scene comes in, and the level start turns
    // it off in the next frame, before the audio thread is told of it.
    harness.TakeHeardClips();
    harness.Tick(5);
    std::vector<std::string> objective = harness.TakeHeardClips();
    EXPECT_FALSE(Has(objective, "farm_music")) << "no music while the objective shows";
    EXPECT_TRUE(Has(objective, "engine_hum"));
    ConfirmObjective();
    EXPECT_TRUE(Has(HeardNow(), "farm_music"));

    DriveIntoTheBay(2);
    ASSERT_TRUE(harness.TickUntil([&] { return Controller().isLevelCompleted; }, 5));
    EXPECT_TRUE(Has(harness.TakeHeardClips(), "park_tick"));
    harness.TickSeconds(1.1);
    EXPECT_TRUE(Has(harness.TakeHeardClips(), "level_complete"));
    EXPECT_FALSE(Has(HeardNow(), "farm_music"));
}

TEST_F(ParkingSoundTest, AHitKnocksAndTheFailureStopsTheMusicWithItsSting) {
    StartLevel(18);
    ConfirmObjective();
    SceneObject& obstacles = harness.Get("Levels/Level18/obstacles");
    SceneObject* nearest = &obstacles.Child(0);
    for (int i = 0; i < obstacles.ChildCount(); ++i) {
        if (glm::length(obstacles.Child(i).Position()) < glm::length(nearest->Position())) {
            nearest = &obstacles.Child(i);
        }
    }
    harness.TakeHeardClips();
    try {
        PlayerAutopilot(harness).DriveTo(*nearest, 6);
    } catch (const PlayHarnessError&) {
    }
    ASSERT_TRUE(Controller().isLevelFailed);
    std::vector<std::string> heard = harness.TakeHeardClips();
    EXPECT_TRUE(Has(heard, "knock"));
    EXPECT_TRUE(Has(heard, "level_failed"));
    EXPECT_FALSE(Has(HeardNow(), "farm_music"));
}

TEST_F(ParkingSoundTest, WithMusicAndSoundSwitchedOffNothingIsHeard) {
    harness.Prefs().SetInt(PrefsKeys::music, 1);
    harness.Prefs().SetInt(PrefsKeys::sound, 1);
    StartLevel(2);
    ConfirmObjective();
    DriveIntoTheBay(2);
    ASSERT_TRUE(harness.TickUntil([&] { return Controller().isLevelCompleted; }, 5));
    harness.TickSeconds(1.5);
    EXPECT_EQ(harness.TakeHeardClips(), std::vector<std::string>{});
    EXPECT_EQ(Peak(), 0.0f);
}

}  // namespace
}  // namespace furrow
