#pragma once

#include <string>
#include <vector>

#include "scenario/level_playbook.h"
#include "scenario/play_harness.h"
#include "scenario/replay_check.h"

namespace furrow {

// One level of the report: how the autopilot played it, and how the replay of that run played.
struct LevelReportRow {
    LevelRun run;
    ReplayVerdict replay;

    // Won with three stars and no hit, in nine tenths of the three-star time or less, and its
    // replay reproduced: what a good player manages and what a level must allow. Empty when the
    // row is all that; otherwise what is not.
    std::string Shortcomings() const;
};

// Every level of both modes, played headless by the autopilot that drives through the player's
// controls alone (PlayLevel) with the first tractor, each in a new game, with the replay of each
// run played back and compared: the level designer's check that every level is winnable within
// its star limits and that the game replays what it recorded. `furrow --level-report` prints it;
// docs/levels.md is its table.
class LevelReport {
public:
    static constexpr int kLevelsPerMode = 20;

    static std::vector<LevelReportRow> PlayAll(const PlayHarnessOptions& options = {});
    static LevelReportRow PlayOne(PlayMode mode, int level, const PlayHarnessOptions& options = {});
    // The text of docs/levels.md.
    static std::string Table(const std::vector<LevelReportRow>& rows);
    // The longest time, as a share of the limit, that still earns `stars`.
    static float ShareFor(int stars);
};

}  // namespace furrow
