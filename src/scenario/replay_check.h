#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "play/replay_file.h"
#include "scenario/play_harness.h"

namespace furrow {

// How a replay played back headless compares with how its run went.
struct ReplayVerdict {
    // Not played at all: the file cannot be read, or it was recorded on other content.
    bool refused = false;
    // Played, and ended exactly as recorded.
    bool reproduced = false;
    // What went wrong, or the outcome when it reproduced.
    std::string message;
    std::optional<RunOutcome> played;
};

// Plays a replay headless the way the game would play it, on a scratch data folder (the player's
// progress is never touched) without ads, and says whether it ends as it was recorded: completed
// or failed, the level clock's seconds to the bit, the stars, the cash and the hits.
class ReplayCheck {
public:
    static ReplayVerdict Run(const ReplayFile& replay, PlayHarnessOptions options = {});
    static ReplayVerdict RunFile(const std::filesystem::path& path, PlayHarnessOptions options = {});
};

}  // namespace furrow
