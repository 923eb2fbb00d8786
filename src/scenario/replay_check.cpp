/*
 * Replays a recorded run in a fresh PlayHarness and compares its outcome with the recorded one.
 * The replay is refused before any frame is played if the scene is absent or its content digest
 * differs. After that the order is fixed: the recorder is prepared, the scene started, the tape
 * played frame by frame to its end, and only then are fault and outcome read. RunFile adds loading
 * from disk and turns load errors into refusals.
 */
#include "scenario/replay_check.h"

#include <cstdio>
#include <exception>

#include "platform/engine.h"
#include "platform/replay/input_tape.h"
#include "platform/replay/replay_format_error.h"
#include "platform/scenes/scene_loader.h"
#include "play/content_digest.h"
#include "play/run_recorder.h"
#include "scenario/play_harness_error.h"

namespace furrow {

namespace {

// Pads to 16 digits, so that two digests line up: 255 becomes 00000000000000ff. The buffer has
// room for those and the terminator.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

ReplayVerdict Refused(std::string message) {
    ReplayVerdict verdict;
    verdict.refused = true;
    verdict.message = std::move(message);
    return verdict;
}

}  // namespace

ReplayVerdict ReplayCheck::Run(const ReplayFile& replay, PlayHarnessOptions options) {
    options.keepReplays = false;
    // An ad over a replay would show what the player never saw; the tape presses its buttons itself.
    options.adArguments.push_back("--ads=off");
    PlayHarness harness(std::move(options));
    const std::optional<std::uint64_t> digest =
        ContentDigest::Of(harness.Loader().AssetsFolder(), replay.scene);
    if (!digest) {
        return Refused("this game has no scene " + replay.scene + " to play the replay in");
    }
    if (*digest != replay.contentDigest) {
        return Refused("this replay was recorded on another version of " + replay.LevelName() + " (content " +
                       Hex(replay.contentDigest) + ", this game's is " + Hex(*digest) +
                       "); it would not play the same, so it is not played");
    }
    RunRecorder& recorder = harness.GetEngine().System<RunRecorder>();
    InputTape& tape = harness.GetEngine().System<InputTape>();
    // Must come before Start: the tape is expected to be playing as soon as the scene has started,
    // which is checked right below.
    recorder.PrepareReplay(replay);
    try {
        harness.Start(replay.scene);
    } catch (const PlayHarnessError& error) {
        return Refused(error.what());
    }
    ReplayVerdict verdict;
    if (!tape.Playing()) {
        verdict.message = replay.LevelName() + " did not start its run";
        return verdict;
    }
    // The body is empty because PlayFrame does the work and returns false when there is nothing
    // more to play.
    while (tape.PlayFrame()) {
    }
    const std::string fault = tape.Fault();
    tape.Stop();
    verdict.played = recorder.ReplayedOutcome();
    // The order matters: once the replay is out of step its outcome says nothing, and the outcomes
    // can be compared only if the level ended at all.
    if (!fault.empty()) {
        verdict.message = "the replay went out of step with the game at " + fault;
    } else if (!verdict.played) {
        verdict.message =
            "the replay ended before the level did (recorded: " + replay.outcome.Describe() + ")";
    } else if (const std::string differences = verdict.played->DifferencesFrom(replay.outcome);
               !differences.empty()) {
        verdict.message = "the replay ended otherwise: " + differences;
    } else {
        verdict.reproduced = true;
        verdict.message = replay.LevelName() + " " + verdict.played->Describe() + ", as recorded";
    }
    return verdict;
}

ReplayVerdict ReplayCheck::RunFile(const std::filesystem::path& path, PlayHarnessOptions options) {
    ReplayFile replay;
    try {
        // The format error is caught first to name the file and say it is no playable replay;
        // other errors, such as a failed read, pass on their own text.
        replay = ReplayFile::Load(path);
    } catch (const ReplayFormatError& error) {
        return Refused(path.string() + ": not a replay this game can play: " + error.what());
    } catch (const std::exception& error) {
        return Refused(error.what());
    }
    return Run(replay, std::move(options));
}

}  // namespace furrow
