// Every shipped level of both modes played by the autopilot through the player's controls alone,
// the replay of each run played back, and the table of docs/levels.md made from those runs. Run
// with FURROW_WRITE_LEVELS=1 to write the table after a change of the levels; the test fails while
// the file differs. One test plays every level once: the table and the checks of each level share
// the runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario/level_report.h"

namespace furrow {
namespace {

TEST(LevelReport, EveryLevelIsWonWithThreeStarsItsReplayReproducesAndDocsLevelsIsTheTable) {
    const std::vector<LevelReportRow> rows = LevelReport::PlayAll();
    ASSERT_EQ(rows.size(), 2u * LevelReport::kLevelsPerMode);
    for (const LevelReportRow& row : rows) {
        ASSERT_GT(row.run.limit, 0) << row.run.name;
        // A good player earns three stars: the autopilot beats the three-star time by a tenth of it,
        // touches no obstacle, and the replay of its run ends exactly as the run did.
        EXPECT_EQ(row.Shortcomings(), "")
            << (row.run.mode == PlayMode::Career ? "career " : "parking ") << row.run.name;
    }

    const char* source = std::getenv("FURROW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string path = std::string(source) + "/docs/levels.md";
    const std::string table = LevelReport::Table(rows);
    if (const char* write = std::getenv("FURROW_WRITE_LEVELS");
        write != nullptr && std::string(write) == "1") {
        std::ofstream(path) << table;
    }
    std::ifstream file(path);
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), table) << path << " is not the table of the shipped levels; write it with "
                                    << "FURROW_WRITE_LEVELS=1";
}

}  // namespace
}  // namespace furrow
