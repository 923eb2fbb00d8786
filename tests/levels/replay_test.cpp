// Runs recorded and played back: career harvesting (with a pause and the window going away on the
// way), the on-foot level, the refuel level and a parking level with a hit end exactly as they
// ended; a replay file that is damaged, cut short or foreign, and a replay of a changed level, are
// refused with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <glm/geometric.hpp>
#include <string>

#include "career/game_manager_script.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "parking/game_parking_controller.h"
#include "platform/engine.h"
#include "platform/replay/byte_writer.h"
#include "platform/replay/replay_format_error.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/content_digest.h"
#include "play/replay_shelf.h"
#include "play/run_recorder.h"
#include "scenario/level_playbook.h"
#include "scenario/play_harness_error.h"
#include "scenario/player_autopilot.h"
#include "scenario/replay_check.h"
#include "scenario/scratch_folder.h"

namespace furrow {
namespace {

// The last run of `harness` as it went to the shelf, digest and all.
ReplayFile Recorded(PlayHarness& harness) {
    std::optional<ReplayFile> run = harness.GetEngine().System<RunRecorder>().LastRun();
    // A fatal assertion cannot be used in a function that returns a value, so a missing run is
    // reported here and an empty replay is returned.
    EXPECT_TRUE(run.has_value()) << "no run was recorded";
    if (!run) {
        return {};
    }
    // The digest ties the replay to the level content it was played on; without it a replay could
    // not be matched to its level.
    run->contentDigest = ContentDigest::Of(harness.Loader().AssetsFolder(), run->scene).value_or(0);
    return *run;
}

// Plays the replay through ReplayCheck and then compares the outcomes again directly, so a
// difference is listed field by field. The assertion leaves only this helper, not the test that
// called it.
void ExpectReproduces(const ReplayFile& replay) {
    const ReplayVerdict verdict = ReplayCheck::Run(replay);
    EXPECT_TRUE(verdict.reproduced) << verdict.message;
    ASSERT_TRUE(verdict.played.has_value());
    EXPECT_EQ(verdict.played->DifferencesFrom(replay.outcome), "");
}

TEST(Replay, AHarvestPausedOnTheWayIsKeptOnTheShelfAndItsFilePlaysTheSame) {
    PlayHarnessOptions options;
    options.keepReplays = true;
    PlayHarness harness(options);
    // Level and tractor are static choices that the scene needs before it starts.
    LevelManager::levelNumber = 3;
    TractorSelection::tractorIndex = 0;
    harness.Start("CareerMode");
    harness.Tick();
    ASSERT_TRUE(harness.Press("Canvas/objectivePanel/box/StartGamePlayOK"));
    harness.TickSeconds(1);
    // Pressed between frames, and the window going away and back: both on the tape.
    ASSERT_TRUE(harness.Press("Canvas/PauseButton"));
    // Thirty frames go by with the game paused, so the tape has to carry a stretch of pause as
    // well.
    harness.Tick(30);
    // Closing an ad over the pause: its button outlives the level, and the replay plays without ads.
    SceneObject& ad = harness.GetScene().CreateObject("AdCloseButton");
    ad.KeepAcrossLoads();
    ASSERT_TRUE(ad.AddComponent<Button>().Press());
    ASSERT_TRUE(harness.Press("**/pausePanel/box/ResumeButton"));
    harness.SetAppPaused(true);
    harness.SetAppPaused(false);
    // Resume can be pressed a second time because losing the window paused the game again.
    ASSERT_TRUE(harness.Press("**/pausePanel/box/ResumeButton"));
    PlayerAutopilot(harness).Visit("Wheat", 0, PlayerAutopilot::Driving::Steered);
    const GameManagerScript& manager = *GameManagerScript::instance;
    ASSERT_TRUE(harness.TickUntil([&] { return manager.isLevelCompleted; }, 10));
    // One more frame runs after completion before the recording is read.
    harness.Tick();
    const ReplayFile replay = Recorded(harness);
    EXPECT_TRUE(replay.outcome.completed);
    // Exact equality is meant: the outcome has to hold the level's own clock value, not one worked
    // out again.
    EXPECT_EQ(replay.outcome.seconds, manager.currentTime);
    EXPECT_EQ(replay.outcome.stars, manager.starsAchieved);
    EXPECT_EQ(replay.outcome.cash, 1000);

    // The shelf is flushed before its file is looked for, so the check does not depend on when the
    // file gets written.
    harness.GetEngine().System<RunRecorder>().Shelf().Flush();
    const std::filesystem::path best =
        ReplayShelf::BestPath(harness.DataFolder() / "replays", "CareerMode", 3);
    ASSERT_TRUE(std::filesystem::exists(best));
    // This goes through the file on disk, whereas ExpectReproduces hands over a replay in memory.
    const ReplayVerdict verdict = ReplayCheck::RunFile(best);
    EXPECT_TRUE(verdict.reproduced) << verdict.message;
}

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
struct LevelCase {
    const char* name;
    PlayMode mode;
    int level;
};

class ReplayOfLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ReplayOfLevel, EndsAsTheRunEnded) {
    PlayHarness harness;
    const LevelRun run = PlayLevel(harness, GetParam().mode, GetParam().level);
    ASSERT_TRUE(run.completed) << run.problem;
    const ReplayFile replay = Recorded(harness);
    // The recorder and the playbook each report the time of the run, and the two must agree
    // exactly.
    EXPECT_EQ(replay.outcome.seconds, run.seconds);
    ExpectReproduces(replay);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReplayOfLevel,
                         ::testing::Values(LevelCase{"OnFoot", PlayMode::Career, 1},
                                           LevelCase{"Refuel", PlayMode::Career, 13}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// Steers the tractor at `target` with full throttle until the level counts a hit.
void RamUntilHit(PlayHarness& harness, VehicleController& tractor, const SceneObject& target) {
    const GameParkingController& controller = *GameParkingController::Instance;
    // The limit of 60 * 20 = 1200 frames ends the loop if the tractor never reaches the target.
    // The caller therefore has to check that there was a hit.
    for (int frame = 0; frame < 60 * 20 && controller.LifeCounter() == 0; ++frame) {
        const Vec3 forward = tractor.Object().Forward();
        const Vec3 toward = target.Position() - tractor.Object().Position();
        // Height is dropped, so steering depends only on directions along the ground.
        const glm::vec2 ahead = glm::normalize(glm::vec2(forward.x, forward.z));
        const glm::vec2 way = glm::normalize(glm::vec2(toward.x, toward.z));
        // A quarter turn of the heading gives the right-hand side: driving along +z, ahead is (0,
        // 1) and right is (-1, 0).
        const glm::vec2 right(-ahead.y, ahead.x);
        // With the target behind, full lock turns the tractor around. Otherwise the steering is
        // three times the sine of the angle to the target: 10 degrees give about 0.52, and from
        // about 19.5 degrees on it is full.
        const float steer =
            glm::dot(ahead, way) < 0 ? 1.0f : std::clamp(3 * glm::dot(right, way), -1.0f, 1.0f);
        tractor.SetInput({1, 0, steer});
        harness.Tick();
    }
    // Lets go of the controls, whether the loop ended with a hit or ran out of frames.
    tractor.SetInput({});
}

TEST(Replay, AParkingLevelWithAHitEndsWithTheSameHit) {
    PlayHarness harness;
    LevelParkingManager::levelNumber = 2;
    TractorSelection::tractorIndex = 0;
    harness.Start("ParkingMode");
    harness.Tick();
    ASSERT_TRUE(harness.Press("Canvas/objectivePanel/box/StartGamePlayOK"));
    harness.Tick();
    PlayerAutopilot autopilot(harness);
    VehicleController& tractor = *autopilot.ActiveVehicle();
    SceneObject& obstacles = harness.Get("Levels/Level2/obstacles");
    // The search starts from the first child, so the level must have at least one obstacle.
    SceneObject* nearest = &obstacles.Child(0);
    for (int i = 0; i < obstacles.ChildCount(); ++i) {
        const Vec3 offset = obstacles.Child(i).Position() - tractor.Object().Position();
        if (glm::length(offset) < glm::length(nearest->Position() - tractor.Object().Position())) {
            nearest = &obstacles.Child(i);
        }
    }
    RamUntilHit(harness, tractor, *nearest);
    const GameParkingController& controller = *GameParkingController::Instance;
    // Without a hit the rest of the test would prove nothing about replaying one.
    ASSERT_GT(controller.LifeCounter(), 0);
    // Backs off the obstacle, then parks.
    tractor.SetInput({0, 1, 0});
    harness.TickSeconds(1.5);
    tractor.SetInput({});
    try {
        autopilot.DriveTo(harness.Get("Levels/Level2/parkingPoint"), 0, PlayerAutopilot::Driving::Steered);
    } catch (const PlayHarnessError& error) {
        // A failed drive is noted and the test goes on, so the end of the level is still looked
        // at.
        ADD_FAILURE() << error.what();
    }
    // Waiting for failure as well ends the wait at once when the level is lost; the check of the
    // outcome below then tells the two apart.
    ASSERT_TRUE(
        harness.TickUntil([&] { return controller.isLevelCompleted || controller.isLevelFailed; }, 10));
    harness.Tick();
    const ReplayFile replay = Recorded(harness);
    EXPECT_EQ(replay.outcome.hits, controller.LifeCounter());
    EXPECT_TRUE(replay.outcome.completed);
    ExpectReproduces(replay);
}

// A short recorded run: career level 2 is over in a few seconds.
const std::vector<std::uint8_t>& RecordedBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        PlayHarness harness;
        PlayLevel(harness, PlayMode::Career, 2);
        return Recorded(harness).Encode();
    }();
    return bytes;
}

// One way to spoil a replay file. The function takes the bytes by value, so the shared recording
// stays intact, and it is a plain pointer, which a lambda without captures converts to.
struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> (*damage)(std::vector<std::uint8_t>);
    // In the refusal: where and what.
    const char* expect;
};

// The fixed offsets, 8 for the version, 21 for the level and 31 within the seed, fit this
// recording. They have to be adapted if the header's layout changes.
const DamageCase kDamage[] = {
    {"Empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>(); }, "byte 0 (magic)"},
    {"Foreign",
     [](std::vector<std::uint8_t>) {
         return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
     },
     "byte 0 (magic): not a Furrow replay"},
    {"NewerVersion",
     [](std::vector<std::uint8_t> bytes) {
         bytes[8] = 9;
         return bytes;
     },
     "byte 8 (version): replay format 9, this game reads formats 1 to 2 (recorded by a newer game)"},
    {"CutInTheHeader",
     [](std::vector<std::uint8_t> bytes) {
         // Bytes 0 to 20 remain, so the level is the first field that cannot be read.
         bytes.erase(bytes.begin() + 21, bytes.end());
         return bytes;
     },
     "byte 21 (level): the file ends here"},
    {"CutInTheTape",
     [](std::vector<std::uint8_t> bytes) {
         // With half the file gone, the refusal is expected at the length given for the tape, not
         // at some record inside it.
         bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end());
         return bytes;
     },
     "(tape length)"},
    {"CutBeforeTheChecksum",
     [](std::vector<std::uint8_t> bytes) {
         // The checksum takes the last eight bytes, so cutting three leaves it incomplete.
         bytes.erase(bytes.end() - 3, bytes.end());
         return bytes;
     },
     "(checksum): the file ends here"},
    {"LevelOutOfRange",
     [](std::vector<std::uint8_t> bytes) {
         // This change also spoils the checksum, yet the level is what gets reported: a field out
         // of range must be named before the checksum has its say.
         bytes[21] = 77;
         return bytes;
     },
     "byte 21 (level): 77 is not 1 to 20"},
    {"ByteFlipped",
     [](std::vector<std::uint8_t> bytes) {
         // In the seed, which any value fits: only the checksum tells.
         bytes[31] ^= 0x01;
         return bytes;
     },
     "(checksum): the file was damaged after it was written"},
    {"UnknownRecord",
     [](std::vector<std::uint8_t> bytes) {
         // The first record of the tape, found after the tape's fixed clocks and two varints.
         std::vector<std::uint8_t> probe = bytes;
         const ReplayFile file = ReplayFile::Decode(probe);
         const std::size_t recordsAt = bytes.size() - 8 - file.tape.records.size();
         bytes[recordsAt] = 0xee;
         return bytes;
     },
     "(record tag): unknown record 238"},
    {"UnknownPoseKind",
     [](std::vector<std::uint8_t> bytes) {
         // The first pose, after the pose count, at the end of the file before its checksum.
         const ReplayFile file = ReplayFile::Decode(bytes);
         // The poses and their count are written again just to learn their sizes. In a file of
         // 1000 bytes with 300 bytes of poses and a two-byte count, the first pose would be at
         // 1000 - 8 - 300 + 2 = 694.
         ByteWriter poses;
         file.poses.Write(poses);
         ByteWriter count;
         count.Varint(file.poses.Samples());
         bytes[bytes.size() - 8 - poses.Size() + count.Size()] = 9;
         return bytes;
     },
     "(pose kind): unknown pose 9"},
    {"TrailingBytes",
     [](std::vector<std::uint8_t> bytes) {
         // The added byte comes after a checksum that still matches, so only the check for the end
         // of the file can catch it.
         bytes.push_back(0);
         return bytes;
     },
     "(end): the file goes on after its checksum (1 bytes)"},
};

class DamagedReplay : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedReplay, IsRefusedWithTheByteAndTheField) {
    const std::vector<std::uint8_t> damaged = GetParam().damage(RecordedBytes());
    try {
        ReplayFile::Decode(damaged);
        // Reached only if Decode accepted the damaged bytes.
        ADD_FAILURE() << "read without complaint";
    } catch (const ReplayFormatError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expect), std::string::npos) << error.what();
        // The offset may equal the size, because a file that ends too early is reported one past
        // its last byte. For the empty file both are 0.
        EXPECT_LE(error.Offset(), damaged.size());
    }
    // The same through the file the game is given, which says which file it was.
    const ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "damaged.replay";
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the file is read back.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    const ReplayVerdict verdict = ReplayCheck::RunFile(path);
    // RunFile reports the damage in its verdict where Decode throws.
    EXPECT_TRUE(verdict.refused);
    EXPECT_NE(verdict.message.find(path.string()), std::string::npos) << verdict.message;
    EXPECT_NE(verdict.message.find(GetParam().expect), std::string::npos) << verdict.message;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedReplay, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(Replay, AnUndamagedFileReadsBackAsWritten) {
    const ReplayFile file = ReplayFile::Decode(RecordedBytes());
    EXPECT_EQ(file.scene, "CareerMode");
    EXPECT_EQ(file.level, 2);
    // Writing the decoded file again must give the same bytes, which shows up a field that is lost
    // or altered on the way through.
    EXPECT_EQ(file.Encode(), RecordedBytes());
}

TEST(Replay, AFileOfTheFirstFormatHasNoGhostAndPlaysTheSame) {
    ReplayFile file = ReplayFile::Decode(RecordedBytes());
    // Makes sure there are poses to lose; otherwise their absence after the first format would
    // show nothing.
    EXPECT_FALSE(file.poses.Empty());
    // Setting the version makes Encode write the older format, which leaves the poses out.
    file.version = 1;
    const std::vector<std::uint8_t> first = file.Encode();
    const ReplayFile read = ReplayFile::Decode(first);
    EXPECT_EQ(read.version, 1);
    EXPECT_TRUE(read.poses.Empty());
    // A file read in the old format is written in it again, not raised to the newer one.
    EXPECT_EQ(read.Encode(), first);
    EXPECT_TRUE(ReplayCheck::Run(read).reproduced);
}

TEST(Replay, OfAChangedLevelIsRefusedAndNotPlayed) {
    // The shipped assets, with the career scene changed by one blank.
    const ScratchFolder assets;
    // Started only to learn where the shipped assets are.
    PlayHarness shipped;
    const std::filesystem::path from = shipped.Loader().AssetsFolder();
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        // Everything but the scenes is linked rather than copied. The scenes need real copies,
        // since appending through a link would change the shipped file.
        if (entry.path().filename() != "scenes") {
            std::filesystem::create_directory_symlink(entry.path(), assets.Path() / entry.path().filename());
        }
    }
    std::filesystem::copy(from / "scenes", assets.Path() / "scenes");
    // A blank after the end leaves the meaning of the JSON as it was, so only a comparison of the
    // content itself can notice the change.
    std::ofstream(assets.Path() / "scenes/CareerMode.json", std::ios::app) << " ";

    PlayHarnessOptions options;
    options.assetsFolder = assets.Path();
    const ReplayFile replay = ReplayFile::Decode(RecordedBytes());
    const ReplayVerdict verdict = ReplayCheck::Run(replay, options);
    EXPECT_TRUE(verdict.refused);
    // No outcome is present because the replay was turned down before it was played.
    EXPECT_FALSE(verdict.played.has_value());
    EXPECT_NE(verdict.message.find("recorded on another version of Career level 2"), std::string::npos)
        << verdict.message;
    // Unchanged, it plays.
    EXPECT_TRUE(ReplayCheck::Run(replay).reproduced);
}

}  // namespace
}  // namespace furrow
