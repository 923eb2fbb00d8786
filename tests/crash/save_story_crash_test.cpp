// The game killed before each write, sync or truncate that its store sends to the disk, during a
// story of play that claims a daily reward, buys a tractor, completes a milestone level of the
// career, saves, completes a parking level, saves, fails a career level and saves again.
// Every next start must find the progress as it was before or after each action, never between:
// never paid without the reward recorded, a tractor paid but not owned, a completion paid but not
// unlocked or unlocked without its stars. Kill points are counted by a SQLite VFS in the child.
//
// `make test` kills at a spread of points (at least 40); FURROW_CRASH_POINTS=all kills at every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "career/game_manager_script.h"
#include "crash/killing_vfs.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "parking/game_parking_controller.h"
#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"
#include "scenario/play_harness.h"
#include "support/child_process.h"
#include "support/running_child.h"
#include "support/temp_folder.h"

namespace furrow {
namespace {

constexpr int kLevel = 5;
constexpr int kQuickPoints = 48;

// The keys the story changes, as one comparable line. The claim's time of day follows the real
// clock of the run, so only its presence counts.
std::string State(const PrefsStore& store) {
    std::string state;
    const std::string ints[] = {std::string(PrefsKeys::TotalEarning),
                                std::string(PrefsKeys::Earning),
                                std::string(PrefsKeys::UnlockedLevel),
                                PrefsKeys::Star(kLevel),
                                PrefsKeys::farmTractor(1),
                                std::string(PrefsKeys::SelectedTractor),
                                std::string(PrefsKeys::LastReward),
                                std::string(PrefsKeys::DebugTime),
                                std::string(PrefsKeys::ParkingCash),
                                std::string(PrefsKeys::UnlockedLevelParking),
                                PrefsKeys::Starx(1)};
    for (const std::string& key : ints) {
        state += key + "=" + (store.HasKey(key) ? std::to_string(store.GetInt(key)) : "absent") + " ";
    }
    state += "GameOver=" + store.GetString(PrefsKeys::GameOver) + " ";
    state += std::string("LastRewardTime=") + (store.HasKey(PrefsKeys::LastRewardTime) ? "set" : "absent");
    return state;
}

// A player who has played before: 3500 cash, five career levels open, every default the scenes
// write already written, and one save behind it (so that backups exist).
void Seed(const std::filesystem::path& folder) {
    Log log;
    log.Mute();
    PrefsStore store(folder, log);
    for (const auto key : {PrefsKeys::FirstBtn, PrefsKeys::FirstPlay, PrefsKeys::Tutorial,
                           PrefsKeys::UnlockedLevelParking, PrefsKeys::SelectedTractor}) {
        store.SetInt(key, 1);
    }
    store.SetInt(PrefsKeys::music, 0);
    store.SetInt(PrefsKeys::sound, 0);
    store.SetInt(PrefsKeys::TotalEarning, 3500);
    store.SetInt(PrefsKeys::UnlockedLevel, kLevel);
    store.SetInt(PrefsKeys::farmTractor(0), 1);
    store.Save();
}

void Expect(bool pressed, const char* what) {
    if (!pressed) {
        throw std::runtime_error(std::string("could not ") + what);
    }
}

// The child: plays the story on `folder`, reporting the state after each action. Killed by the VFS
// unless `killBefore` is 0, when it reports the number of calls at the end.
int PlayStory(const std::filesystem::path& folder, long killBefore, int reportFd) {
    test::KillingVfs::Install(killBefore);
    PlayHarnessOptions options;
    options.dataFolder = folder;
    PlayHarness harness(options);
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");

    harness.Start("HomeScene");
    harness.Tick(1);
    Expect(harness.Press("**/buttonClaim").pressed, "claim the daily reward");
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");

    Expect(harness.Press("**/buttonCloseReward").pressed, "close the reward");
    Expect(harness.Press("**/homePanel/PlayButton").pressed, "open the garage");
    Expect(harness.Press("**/garagePanel/rightArrow").pressed, "browse the garage");
    Expect(harness.Press("**/garagePanel/box/buyButton").pressed, "buy a tractor");
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");

    LevelManager::levelNumber = kLevel;
    TractorSelection::tractorIndex = 0;
    harness.Start("CareerMode");
    harness.Tick(1);
    GameManagerScript::instance->LevelCompleted();
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");
    // The completion panel comes after its waits and, on this milestone level, unlocks a tractor.
    harness.TickRealSeconds(3);
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");

    harness.SetAppPaused(true);
    harness.SetAppPaused(false);
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");

    LevelParkingManager::levelNumber = 1;
    harness.Start("ParkingMode");
    harness.Tick(1);
    GameParkingController::Instance->LevelCompleted();
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");
    harness.TickRealSeconds(3);
    harness.SetAppPaused(true);
    harness.SetAppPaused(false);
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");

    // Starting a level records the tractor of the career (a write of its own).
    LevelManager::levelNumber = 1;
    harness.Start("CareerMode");
    harness.Tick(1);
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");
    GameManagerScript::instance->GameFailed();
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");
    harness.SetAppPaused(true);
    test::WriteAll(reportFd, State(harness.Prefs()) + "\n");
    test::WriteAll(reportFd, "calls " + std::to_string(test::KillingVfs::Calls()) + "\n");
    return 0;
}

std::vector<long> KillPoints(long calls) {
    std::vector<long> points;
    const char* all = std::getenv("FURROW_CRASH_POINTS");
    if ((all != nullptr && std::string(all) == "all") || calls <= kQuickPoints) {
        for (long call = 1; call <= calls; ++call) {
            points.push_back(call);
        }
        return points;
    }
    for (int i = 0; i < kQuickPoints; ++i) {
        points.push_back(1 + i * (calls - 1) / (kQuickPoints - 1));
    }
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

class SaveStoryCrashTest : public ::testing::Test {
protected:
    SaveStoryCrashTest() : folder_("furrow-crash") { Seed(SeedFolder()); }

    std::filesystem::path SeedFolder() const { return folder_ / "seed"; }

    // A copy of the seeded folder for one run.
    std::filesystem::path FreshCopy(const std::string& name) const {
        const std::filesystem::path copy = folder_ / name;
        std::filesystem::copy(SeedFolder(), copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    test::TempFolder folder_;
};

TEST_F(SaveStoryCrashTest, EveryStartAfterAKillFindsTheProgressBeforeOrAfterEachAction) {
    // The story once without a kill: the state after each action, and how many calls it makes.
    std::vector<std::string> states;
    long calls = 0;
    {
        const std::filesystem::path folder = FreshCopy("reference");
        test::RunningChild child([&folder](int fd) { return PlayStory(folder, 0, fd); });
        while (const std::optional<std::string> line = child.ReadLine()) {
            if (line->rfind("calls ", 0) == 0) {
                calls = std::stol(line->substr(6));
            } else {
                states.push_back(*line);
            }
        }
    }
    // Open, claim, purchase, career completion, milestone tractor, save, parking completion, save,
    // a career level's start, its failure, save.
    ASSERT_EQ(states.size(), 11u) << (states.empty() ? "" : states.back());
    for (const std::size_t action : {1, 2, 3, 4, 6, 8, 9}) {
        EXPECT_NE(states[action], states[action - 1]) << "action " << action << " changed nothing";
    }
    for (const std::size_t save : {5, 7, 10}) {
        EXPECT_EQ(states[save], states[save - 1]) << "a save changes no value";
    }
    ASSERT_GT(calls, 40);

    const std::vector<long> points = KillPoints(calls);
    EXPECT_GE(points.size(), 40u);
    for (const long point : points) {
        SCOPED_TRACE("killed before call " + std::to_string(point) + " of " + std::to_string(calls));
        const std::filesystem::path folder = FreshCopy("kill" + std::to_string(point));
        std::size_t acknowledged = 0;
        {
            test::RunningChild child([&folder, point](int fd) { return PlayStory(folder, point, fd); });
            while (const std::optional<std::string> line = child.ReadLine()) {
                ASSERT_LT(acknowledged, states.size()) << *line;
                ASSERT_EQ(*line, states[acknowledged]) << "the story went another way";
                ++acknowledged;
            }
        }
        Log log;
        log.Mute();
        const PrefsStore next(folder, log);
        EXPECT_EQ(next.OpenReport().outcome, PrefsOpenReport::Outcome::Opened) << next.OpenReport().problem;
        const std::string found = State(next);
        // The last acknowledged state, or the one the action in flight was making.
        const bool before = acknowledged > 0 && found == states[acknowledged - 1];
        const bool after = acknowledged < states.size() && found == states[acknowledged];
        EXPECT_TRUE(before || after) << "found   " << found << "\nbefore  "
                                     << (acknowledged > 0 ? states[acknowledged - 1] : "-") << "\nafter   "
                                     << (acknowledged < states.size() ? states[acknowledged] : "-");
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace furrow
