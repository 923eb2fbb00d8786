/*
 * Plays the levels of both modes, replays what each run recorded and turns the results into a
 * report. PlayAll collects one row per level from PlayOne, which pairs the run with its replay
 * check. Table prints the rows as Markdown, and Shortcomings says in words why a row falls short.
 * Both measure times against ShareFor, which derives the star limits from StarTier.
 */
#include "scenario/level_report.h"

#include <cstdio>
#include <sstream>

#include "game/star_tier.h"
#include "platform/engine.h"
#include "platform/scenes/scene_loader.h"
#include "play/content_digest.h"
#include "play/run_recorder.h"

namespace furrow {

namespace {

const char* ModeName(PlayMode mode) {
    return mode == PlayMode::Career ? "Career" : "Parking";
}

// One decimal place, so 83.26 becomes "83.3 s".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

}  // namespace

// An empty result means that the level was won with three stars, no hits, time to spare and a
// matching replay. Each check stands alone, so one bad run may list several faults, such as "not
// won; 2 stars".
std::string LevelReportRow::Shortcomings() const {
    std::vector<std::string> faults;
    if (!run.problem.empty()) {
        faults.push_back(run.problem);
    }
    if (!run.completed || run.failed) {
        faults.push_back("not won");
    }
    if (run.hits != 0) {
        faults.push_back(std::to_string(run.hits) + " hits");
    }
    if (run.stars != 3) {
        faults.push_back(std::to_string(run.stars) + " stars");
    }
    // Asks for a tenth in hand on the three-star time. If three stars reached to half of a 120 s
    // limit, that time would be 60 s and anything over 54 s would be reported.
    if (run.seconds > 0.9f * LevelReport::ShareFor(3) * run.limit) {
        faults.push_back("took " + Seconds(run.seconds) + " of " + Seconds(run.limit));
    }
    if (!replay.reproduced) {
        faults.push_back("replay: " + replay.message);
    }
    std::string text;
    for (const std::string& fault : faults) {
        text += (text.empty() ? "" : "; ") + fault;
    }
    return text;
}

std::vector<LevelReportRow> LevelReport::PlayAll(const PlayHarnessOptions& options) {
    std::vector<LevelReportRow> rows;
    // Career rows come first, then parking, each from level 1 up; Table prints rows in the order
    // it is given.
    for (PlayMode mode : {PlayMode::Career, PlayMode::Parking}) {
        for (int level = 1; level <= kLevelsPerMode; ++level) {
            rows.push_back(PlayOne(mode, level, options));
        }
    }
    return rows;
}

LevelReportRow LevelReport::PlayOne(PlayMode mode, int level, const PlayHarnessOptions& options) {
    LevelReportRow row;
    std::optional<ReplayFile> recorded;
    {
        // The harness lives only in this block, so it is gone before the replay check starts;
        // `recorded` is declared outside to outlast it.
        PlayHarness harness(options);
        row.run = PlayLevel(harness, mode, level);
        recorded = harness.GetEngine().System<RunRecorder>().LastRun();
        // Done inside the block because the assets folder comes from the harness's loader. A
        // digest that cannot be worked out is stored as 0.
        if (recorded) {
            // The shelf fills it in as it writes; the run in memory has none yet.
            recorded->contentDigest =
                ContentDigest::Of(harness.Loader().AssetsFolder(), recorded->scene).value_or(0);
        }
    }
    if (recorded) {
        row.replay = ReplayCheck::Run(*recorded, options);
    } else {
        row.replay.message = "the run reached no outcome, so nothing was recorded";
    }
    return row;
}

std::string LevelReport::Table(const std::vector<LevelReportRow>& rows) {
    std::ostringstream table;
    table
        << "# Levels\n\n"
           "Every level of both modes as shipped: its time limit, the times within which it earns three\n"
           "and two stars, and how the autopilot that drives through the player's controls alone (throttle,\n"
           "brake, steering and the walking stick) did on it with the first tractor, and whether the replay\n"
           "of that run ended the same. Printed by `furrow --level-report`; the LevelReport test fails\n"
           "while this file differs from what the levels give (`FURROW_WRITE_LEVELS=1\n"
           "build/dev/tests/furrow_levels_tests` writes it).\n\n"
           "| mode | level | time limit | ★★★ within | ★★ within | autopilot | stars | lives | hits | replay "
           "|\n"
           "|---|---|---|---|---|---|---|---|---|---|\n";
    // Worked out once for all rows, since each call to ShareFor steps through the whole scale.
    const float three = ShareFor(3);
    const float two = ShareFor(2);
    for (const LevelReportRow& row : rows) {
        const LevelRun& run = row.run;
        const bool parking = run.mode == PlayMode::Parking;
        table << "| " << ModeName(run.mode) << " | " << run.name << " | " << Seconds(run.limit) << " | "
              << Seconds(run.limit * three) << " | " << Seconds(run.limit * two) << " | "
              << (run.completed ? Seconds(run.seconds) : std::string("not won")) << " | " << run.stars
              << " | " << (parking ? std::to_string(run.lives) : std::string("—")) << " | "
              << (parking ? std::to_string(run.hits) : std::string("—")) << " | "
              << (row.replay.reproduced ? "reproduces" : "differs") << " |\n";
    }
    return table.str();
}

// Finds the largest share of the time limit that still earns at least `stars`, by trying every
// tenth of a percent from 0 to 100. Despite its name, `percent` counts tenths: 500 is passed on as
// 50.0 percent and returned as 0.5. The last step that qualifies is kept, and the result is 0 when
// none does.
float LevelReport::ShareFor(int stars) {
    float share = 0;
    for (int percent = 0; percent <= 1000; ++percent) {
        if (StarTier::ForShareUsed(static_cast<float>(percent) / 10).stars >= stars) {
            share = static_cast<float>(percent) / 1000;
        }
    }
    return share;
}

}  // namespace furrow
