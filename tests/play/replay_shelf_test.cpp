// The replay shelf: the best run of each level stays, the runs it beats and the other runs rotate
// out but for the last few, a game killed while writing leaves no file that passes for a replay, and
// a best run that cannot be read is kept aside.
#include "play/replay_shelf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/services/worker_log.h"
#include "support/temp_folder.h"

namespace furrow {
namespace {

ReplayFile ParkingRun(int level, bool completed, float seconds) {
    ReplayFile run;
    run.scene = "ParkingMode";
    run.level = level;
    run.outcome.completed = completed;
    run.outcome.failed = !completed;
    run.outcome.seconds = seconds;
    run.outcome.stars = completed ? 3 : 0;
    return run;
}

std::set<std::string> Files(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class ReplayShelfTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    WorkerLog log;
    std::filesystem::path folder = temp.Path() / "replays";
};

TEST_F(ReplayShelfTest, KeepsTheBestRunOfEachLevelAndTheLastFewOthers) {
    {
        ReplayShelf shelf(folder, {}, log);
        shelf.Keep(ParkingRun(4, true, 30));
        shelf.Keep(ParkingRun(4, false, 12));  // failed: worse than any completion
        shelf.Keep(ParkingRun(4, true, 20));   // faster: the new best
        shelf.Keep(ParkingRun(7, true, 50));
        for (int i = 0; i < ReplayShelf::kRecentKept + 3; ++i) {
            shelf.Keep(ParkingRun(9, false, static_cast<float>(i)));
        }
    }
    EXPECT_EQ(ReplayFile::Load(ReplayShelf::BestPath(folder, "ParkingMode", 4)).outcome.seconds, 20);
    EXPECT_TRUE(std::filesystem::exists(ReplayShelf::BestPath(folder, "ParkingMode", 7)));
    EXPECT_TRUE(std::filesystem::exists(ReplayShelf::BestPath(folder, "ParkingMode", 9)));
    const std::set<std::string> names = Files(folder);
    EXPECT_EQ(names.size(), 3u + ReplayShelf::kRecentKept) << "three best runs and the last others";
    // The newest other run is among those kept; every file reads.
    bool newest = false;
    for (const std::string& name : names) {
        const ReplayFile file = ReplayFile::Load(folder / name);
        newest = newest || (file.level == 9 && file.outcome.seconds == ReplayShelf::kRecentKept + 2);
    }
    EXPECT_TRUE(newest);
}

TEST_F(ReplayShelfTest, ABestRunThatCannotBeReadIsReplacedAndHalfWrittenFilesAreCleared) {
    std::filesystem::create_directories(folder);
    std::ofstream(ReplayShelf::BestPath(folder, "ParkingMode", 4)) << "torn";
    std::ofstream(folder / "ParkingMode-04.best.replay.tmp") << "killed while writing";
    {
        ReplayShelf shelf(folder, {}, log);
        shelf.Keep(ParkingRun(4, false, 99));
    }
    EXPECT_EQ(ReplayFile::Load(ReplayShelf::BestPath(folder, "ParkingMode", 4)).outcome.seconds, 99);
    EXPECT_EQ(Files(folder),
              (std::set<std::string>{"ParkingMode-04.best.replay", "ParkingMode-04.best.replay.damaged"}));
    Log engineLog;
    engineLog.Mute();
    engineLog.StartCapture();
    log.DrainInto(engineLog);
    EXPECT_TRUE(engineLog.Contains("moved aside to ParkingMode-04.best.replay.damaged and replaced"));
}

}  // namespace
}  // namespace furrow
