// Every shipped level of both modes played by the autopilot through the player's controls alone,
// and the content table of docs/levels.md made from those runs. Run with FURROW_WRITE_LEVELS=1 to
// write the table after a change of the levels; the test fails while the file differs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/star_tier.h"
#include "levels/level_playbook.h"
#include "scenario/play_harness.h"

namespace furrow {
namespace {

using testing::LevelRun;
using testing::PlayLevel;
using testing::PlayMode;

constexpr int kLevelsPerMode = 20;

struct LevelCase {
    PlayMode mode;
    int level;
};

std::vector<LevelCase> EveryLevel() {
    std::vector<LevelCase> cases;
    for (PlayMode mode : {PlayMode::Career, PlayMode::Parking}) {
        for (int level = 1; level <= kLevelsPerMode; ++level) {
            cases.push_back({mode, level});
        }
    }
    return cases;
}

const char* ModeName(PlayMode mode) {
    return mode == PlayMode::Career ? "Career" : "Parking";
}

// The longest time, as a share of the limit, that still earns `stars`.
float ShareFor(int stars) {
    float share = 0;
    for (int percent = 0; percent <= 1000; ++percent) {
        if (StarTier::ForShareUsed(static_cast<float>(percent) / 10).stars >= stars) {
            share = static_cast<float>(percent) / 1000;
        }
    }
    return share;
}

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, IsWonWithThreeStarsThroughThePlayersControls) {
    PlayHarness harness;
    const LevelRun run = PlayLevel(harness, GetParam().mode, GetParam().level);
    ASSERT_GT(run.limit, 0);
    EXPECT_TRUE(run.completed);
    EXPECT_FALSE(run.failed);
    EXPECT_EQ(run.hits, 0) << "the drive touches no obstacle";
    EXPECT_LT(run.seconds, run.limit);
    // A good player earns three stars: the autopilot beats the three-star time by a tenth of it.
    EXPECT_EQ(run.stars, 3);
    EXPECT_LE(run.seconds, 0.9f * ShareFor(3) * run.limit) << "took " << run.seconds << " s of " << run.limit;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTest, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return std::string(ModeName(info.param.mode)) + std::to_string(info.param.level);
                         });

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string Table() {
    std::ostringstream table;
    table
        << "# Levels\n\n"
           "Every level of both modes as shipped: its time limit, the times within which it earns three\n"
           "and two stars, and how the autopilot that drives through the player's controls alone (throttle,\n"
           "brake, steering and the walking stick) did on it with the first tractor. Made by\n"
           "`FURROW_WRITE_LEVELS=1 build/dev/tests/furrow_levels_tests --gtest_filter=LevelTable.*` from "
           "the\n"
           "shipped scenes; the test fails while this file differs from what the levels give.\n\n"
           "| mode | level | time limit | ★★★ within | ★★ within | autopilot | stars | lives |\n"
           "|---|---|---|---|---|---|---|---|\n";
    const float three = ShareFor(3);
    const float two = ShareFor(2);
    for (const LevelCase& c : EveryLevel()) {
        PlayHarness harness;
        const LevelRun run = PlayLevel(harness, c.mode, c.level);
        table << "| " << ModeName(c.mode) << " | " << run.name << " | " << Seconds(run.limit) << " | "
              << Seconds(run.limit * three) << " | " << Seconds(run.limit * two) << " | "
              << (run.completed ? Seconds(run.seconds) : std::string("not won")) << " | " << run.stars
              << " | " << (c.mode == PlayMode::Parking ? std::to_string(run.lives) : std::string("—"))
              << " |\n";
    }
    return table.str();
}

TEST(LevelTable, DocsLevelsIsTheTableOfTheShippedLevels) {
    const char* source = std::getenv("FURROW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string path = std::string(source) + "/docs/levels.md";
    const std::string table = Table();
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
