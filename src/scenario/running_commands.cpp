/*
 * Registers the script commands that start a scene and let time pass: by frames, by game or real
 * seconds, or until an object changes state. Arguments are read when the line is parsed, and the
 * returned action later drives the harness in the ScenarioContext. Waits on game time or on a
 * state carry a limit in real seconds, so a script can't hang when the game stands still.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/scene_object.h"
#include "scenario/command_table.h"
#include "scenario/play_harness.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_context.h"
#include "scenario/script_args.h"
#include "scenario/script_values.h"

namespace furrow {

namespace {

// How long `until` waits when the line gives no limit, in seconds of real time.
constexpr double kDefaultUntilSeconds = 10;

// How long `seconds S` may take in real time before it gives up: long enough for slow motion down
// to a time scale of 0.01, and at least a minute.
double RealLimitForGameSeconds(double seconds) {
    // 5 s of game time may take 500 s, while 0.2 s would give 20 and is raised to 60.
    return std::max(60.0, seconds * 100);
}

}  // namespace

void AddRunningCommands(CommandTable& table) {
    table.Add("start", "SCENE", [](ScriptArgs& args) -> StepAction {
        std::string scene = args.Text("SCENE");
        return [scene](ScenarioContext& context) {
            context.harness.Start(scene);
            return StepOutcome::Held();
        };
    });

    table.Add("start-index", "N", [](ScriptArgs& args) -> StepAction {
        const int index = args.Count("N");
        return [index](ScenarioContext& context) {
            context.harness.Start(index);
            return StepOutcome::Held();
        };
    });

    table.Add("start-file", "FILE", [](ScriptArgs& args) -> StepAction {
        std::string file = args.Text("FILE");
        return [file](ScenarioContext& context) {
            // A relative name is looked up beside the script, not in the working directory; an
            // absolute one replaces the folder, as path's `/` does.
            const std::filesystem::path path = context.scriptFolder / file;
            // Binary mode hands the text on byte for byte, without translating line ends.
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                return StepOutcome::Failed("cannot read the scene file " + path.string());
            }
            std::ostringstream text;
            text << in.rdbuf();
            // The scene is named after the file without its last extension: `fields/north.scene`
            // starts as `north`.
            context.harness.StartFromText(path.stem().string(), text.str());
            return StepOutcome::Held();
        };
    });

    table.Add("frames", "N", [](ScriptArgs& args) -> StepAction {
        const int frames = args.Count("N");
        return [frames](ScenarioContext& context) {
            context.harness.Tick(frames);
            return StepOutcome::Held();
        };
    });

    table.Add("seconds", "S", [](ScriptArgs& args) -> StepAction {
        const double seconds = args.Amount("S");
        return [seconds](ScenarioContext& context) {
            PlayHarness& harness = context.harness;
            // Both clocks are read before ticking, so that a failure can say how much game time
            // passed in how much real time.
            const double start = harness.GameSeconds();
            const double realStart = harness.RealSeconds();
            if (harness.TickSeconds(seconds, RealLimitForGameSeconds(seconds))) {
                return StepOutcome::Held();
            }
            return StepOutcome::Failed(
                "game time stood still: " + NumberValue(harness.GameSeconds() - start) + " of " +
                NumberValue(seconds) + " s passed in " + NumberValue(harness.RealSeconds() - realStart) +
                " s of real time (time scale " + NumberValue(harness.TimeScale()) + ")");
        };
    });

    table.Add("real-seconds", "S", [](ScriptArgs& args) -> StepAction {
        const double seconds = args.Amount("S");
        return [seconds](ScenarioContext& context) {
            // Real time passes whatever the time scale is, so unlike `seconds` this needs no limit
            // and works while the game is paused.
            context.harness.TickRealSeconds(seconds);
            return StepOutcome::Held();
        };
    });

    table.Add("until", "PATH active|inactive [within S]", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const bool active = args.Choice("STATE", {"active", "inactive"}) == "active";
        const double limit = args.AmountAfter("within", "S").value_or(kDefaultUntilSeconds);
        return [path, active, limit](ScenarioContext& context) {
            PlayHarness& harness = context.harness;
            // The path is looked up anew each time, as the object may be created or replaced
            // during the wait. A path without a match counts as neither state, so waiting for
            // `inactive` needs an object that exists.
            const auto reached = [&] {
                const PathMatch match = harness.Find(path);
                return match && match.object->ActiveInHierarchy() == active;
            };
            if (harness.TickUntil(reached, limit)) {
                return StepOutcome::Held();
            }
            // Looked up once more to tell the two failures apart: a path that matches nothing
            // usable gives the lookup's own error, an object that was found gives the state it was
            // stuck in.
            const PathMatch match = harness.Find(path);
            if (!match) {
                return StepOutcome::Failed(match.error);
            }
            return StepOutcome::Mismatch(
                std::string(active ? "active" : "inactive") + " within " + NumberValue(limit) + " s",
                std::string(active ? "still inactive" : "still active"));
        };
    });

    table.Add("timescale", "V", [](ScriptArgs& args) -> StepAction {
        const double scale = args.Amount("V");
        return [scale](ScenarioContext& context) {
            // The scale stays in force for the following steps; at 0 a later `seconds` runs into
            // its real time limit and fails.
            context.harness.SetTimeScale(static_cast<float>(scale));
            return StepOutcome::Held();
        };
    });
}

}  // namespace furrow
