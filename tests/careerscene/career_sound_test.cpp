// What a career level sounds like, mixed without a device: the level music from the start, the
// engine following the throttle, the crop and completion sounds at their moments, the failure
// sting, and silence when the stored switches are off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "career_scene_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "progress/prefs_keys.h"
#include "scenario/player_autopilot.h"

namespace furrow {
namespace {

// Judges sound in two ways: by the names of the clips heard since the list was last taken, and by
// the samples of the mixed frame. Taking the list empties it, so the tests take it once to drop
// older sounds and again after the event they check. Engine checks also read the pitch and volume
// on the active tractor's source, while the throttle is set straight on its controller.
bool Has(const std::vector<std::string>& clips, const std::string& name) {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
}

class CareerSoundTest : public testing::CareerSceneFixture {
protected:
    // The largest absolute sample of the current frame, so exactly 0 means complete silence.
    float Peak() {
        float peak = 0;
        for (float sample : harness.FrameAudio()) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }
    // Needs a level with a placed tractor; on foot there is no active tractor to follow.
    AudioSource& EngineSound() { return *Manager().activeTractor->GetComponent<AudioSource>(); }
    // The input stays in force until the next call, so the tests let go before the autopilot takes
    // over.
    void Throttle(float throttle) {
        Manager().activeTractor->GetComponent<VehicleController>()->SetInput({throttle, 0, 0});
    }
    // Drops what has gathered so far and plays one frame, leaving only the clips sounding now.
    std::vector<std::string> HeardNow() {
        harness.TakeHeardClips();
        harness.Tick(1);
        return harness.TakeHeardClips();
    }
};

TEST_F(CareerSoundTest, MusicEngineAndWorkSoundsPlayAtTheirMoments) {
    StartLevel(3);
    harness.Tick(5);
    std::vector<std::string> heard = harness.TakeHeardClips();
    EXPECT_TRUE(Has(heard, "farm_music")) << "the career music plays from the objective on";
    EXPECT_TRUE(Has(heard, "engine_hum")) << "the placed tractor idles";
    EXPECT_GT(Peak(), 0.01f);

    ConfirmObjective();
    // Idle values are taken first, so the checks measure a rise and not fixed levels.
    const float idlePitch = EngineSound().pitch;
    const float idleVolume = EngineSound().volume;
    Throttle(1);
    harness.TickSeconds(2);
    EXPECT_GT(EngineSound().pitch, idlePitch + 0.3f) << "the revs rise with the speed";
    EXPECT_GT(EngineSound().volume, idleVolume + 0.2f) << "louder under throttle";
    Throttle(0);

    harness.TakeHeardClips();
    PlayerAutopilot(harness).Visit("Wheat", 6);
    EXPECT_TRUE(Has(harness.TakeHeardClips(), "crop_cut"));
    ASSERT_TRUE(Manager().isLevelCompleted);
    harness.TickSeconds(1.2);
    EXPECT_TRUE(Has(harness.TakeHeardClips(), "level_complete"));
    // Needs a fresh frame: the list taken above spans 1.2 s, in which the music was still playing
    // for a while.
    EXPECT_FALSE(Has(HeardNow(), "farm_music")) << "the music stops a second after completion";
}

TEST_F(CareerSoundTest, PauseKeepsTheMusicAndSilencesTheEngineAndFailureStopsTheMusicWithItsSting) {
    StartLevel(4);
    ConfirmObjective();
    Throttle(1);
    harness.TickSeconds(1);
    {
        const UiPressResult press = harness.Press("Canvas/PauseButton");
        ASSERT_TRUE(press.pressed) << press.reason;
    }
    harness.Tick(2);
    std::vector<std::string> paused = HeardNow();
    EXPECT_TRUE(Has(paused, "farm_music"));
    EXPECT_FALSE(Has(paused, "engine_hum"));
    {
        const UiPressResult press = harness.Press("**/pausePanel/box/ResumeButton");
        ASSERT_TRUE(press.pressed) << press.reason;
    }
    harness.Tick(2);
    EXPECT_TRUE(Has(HeardNow(), "engine_hum"));

    // More than a second has been played, so a limit of 0.1 s has already passed and the level
    // fails almost at once.
    Manager().levelTime = 0.1f;
    ASSERT_TRUE(harness.TickUntil([&] { return Manager().isLevelFailed; }, 2));
    harness.Tick(1);
    std::vector<std::string> failed = harness.TakeHeardClips();
    EXPECT_TRUE(Has(failed, "level_failed"));
    EXPECT_FALSE(Has(HeardNow(), "farm_music"));
}

TEST_F(CareerSoundTest, TheFarmerOnFootHearsNoEngine) {
    StartLevel(1);
    ConfirmObjective();
    harness.TickSeconds(1);
    const std::vector<std::string> heard = harness.TakeHeardClips();
    EXPECT_TRUE(Has(heard, "farm_music"));
    EXPECT_FALSE(Has(heard, "engine_hum"));
}

TEST_F(CareerSoundTest, WithMusicAndSoundSwitchedOffNothingIsHeard) {
    // A stored 1 means switched off. Both are written before the start, so the scene never begins
    // with sound.
    harness.Prefs().SetInt(PrefsKeys::music, 1);
    harness.Prefs().SetInt(PrefsKeys::sound, 1);
    StartLevel(3);
    ConfirmObjective();
    Throttle(1);
    harness.TickSeconds(2);
    EXPECT_EQ(Peak(), 0.0f);
    Throttle(0);
    PlayerAutopilot(harness).Visit("Wheat", 6);
    harness.TickSeconds(2);
    // Proves that the crops were cut and the level won, so the silence is not due to nothing
    // having happened.
    EXPECT_TRUE(Manager().isLevelCompleted);
    EXPECT_EQ(harness.TakeHeardClips(), std::vector<std::string>{});
    EXPECT_EQ(Peak(), 0.0f);
}

}  // namespace
}  // namespace furrow
