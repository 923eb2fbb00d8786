// "Watch replay" on the completion panel of both modes: the run just finished plays again and ends
// on the same completion, while the player's progress, the cross-scene statics and the analytics
// log stay as the real run left them and no ad shows; from the replay's panel the player goes on
// from the real progress.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/replay/input_tape.h"
#include "play/replay_watch.h"
#include "progress/prefs_keys.h"
#include "scenario/level_playbook.h"
#include "scenario/play_harness.h"

namespace furrow {
namespace {

struct WatchCase {
    const char* name;
    PlayMode mode;
    int level;
    const char* starKey;
};

// What watching must leave as it was.
struct Progress {
    std::map<std::string, std::string> keys;
    int careerLevel = 0;
    int parkingLevel = 0;
    int tractor = 0;
    std::size_t eventsSent = 0;
    bool operator==(const Progress&) const = default;
};

Progress Snapshot(PlayHarness& harness, const WatchCase& level) {
    Progress progress;
    PrefsStore& store = harness.Prefs();
    for (std::string_view key :
         {PrefsKeys::TotalEarning, PrefsKeys::Earning, PrefsKeys::UnlockedLevel, PrefsKeys::UnlockedLevelParking,
          PrefsKeys::SelectedTractor, PrefsKeys::GameOver, PrefsKeys::RemoveAds, PrefsKeys::AnalyticsEnabled,
          std::string_view(level.starKey), std::string_view("farmTractor1")}) {
        progress.keys[std::string(key)] =
            !store.HasKey(key) ? "absent" : store.GetString(key) + "/" + std::to_string(store.GetInt(key));
    }
    progress.careerLevel = LevelManager::levelNumber;
    progress.parkingLevel = LevelParkingManager::levelNumber;
    progress.tractor = TractorSelection::tractorIndex;
    progress.eventsSent = harness.Analytics().Sent().size();
    return progress;
}

std::string PanelTexts(PlayHarness& harness) {
    return harness.Text("**/levelCompletePanel/box/lvlReward") + " | " +
           harness.Text("**/levelCompletePanel/box/finalScoreText") + " | " + harness.Text("**/timeRemainingText") +
           " | " + (harness.IsActive("**/levelCompletePanel/box/star3") ? "3 stars" : "fewer stars");
}

class WatchReplay : public ::testing::TestWithParam<WatchCase> {};

TEST_P(WatchReplay, EndsOnTheSameCompletionAndLeavesTheProgressAsItWas) {
    PlayHarness harness;
    harness.Analytics().Start();
    const LevelRun run = PlayLevel(harness, GetParam().mode, GetParam().level);
    ASSERT_TRUE(run.completed) << run.problem;
    const char* panel = "**/levelCompletePanel";
    ASSERT_TRUE(harness.TickUntil([&] { return harness.IsActive(panel); }, 10));
    harness.TickRealSeconds(4);
    const std::string completion = PanelTexts(harness);
    const Progress before = Snapshot(harness, GetParam());
    ASSERT_GT(before.eventsSent, 0u);

    ASSERT_TRUE(harness.Press("**/levelCompletePanel/box/WatchReplayButton"));
    harness.Tick(2);
    ReplayWatch& watch = harness.GetEngine().System<ReplayWatch>();
    EXPECT_TRUE(watch.Watching());
    EXPECT_FALSE(harness.IsActive(panel)) << "the level did not start again";
    bool adShown = false;
    ASSERT_TRUE(harness.TickUntil(
        [&] {
            adShown = adShown || harness.Ads().Network().FullScreen() != nullptr;
            return harness.IsActive(panel);
        },
        90));
    harness.TickRealSeconds(4);
    EXPECT_FALSE(adShown);
    EXPECT_EQ(PanelTexts(harness), completion);
    EXPECT_TRUE(watch.Watching());

    // Restarted from the replay's own panel and skipped (Esc in the window), it runs on fast to the
    // same end: a share of the tape each frame, not all of it in one.
    ASSERT_TRUE(harness.Press("**/levelCompletePanel/box/WatchReplayButton"));
    harness.Tick(2);
    const InputTape& tape = harness.GetEngine().System<InputTape>();
    const std::int64_t played = tape.FramesPlayed();
    watch.Skip();
    harness.Tick(1);
    EXPECT_EQ(tape.FramesPlayed() - played, ReplayWatch::kSkipFramesPerAdvance);
    EXPECT_TRUE(watch.Skipping());
    ASSERT_TRUE(harness.TickUntil([&] { return harness.IsActive(panel); }, 90));
    EXPECT_FALSE(watch.Skipping());
    harness.TickRealSeconds(4);
    EXPECT_EQ(PanelTexts(harness), completion);

    ASSERT_TRUE(harness.Press("**/levelCompletePanel/box/HomeButton"));
    EXPECT_FALSE(watch.Watching());
    EXPECT_TRUE(Snapshot(harness, GetParam()) == before);
    ASSERT_TRUE(harness.TickUntil([&] { return harness.GetScene().Name() == "HomeScene"; }, 600));
    EXPECT_TRUE(Snapshot(harness, GetParam()) == before);
}

INSTANTIATE_TEST_SUITE_P(BothModes, WatchReplay,
                         ::testing::Values(WatchCase{"CareerMilestone", PlayMode::Career, 5, "Star5"},
                                           WatchCase{"Parking", PlayMode::Parking, 2, "Starx2"}),
                         [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace furrow
