#include "platform/scene_object.h"
#include "platform/ui/toggle.h"
#include "scenario/command_table.h"
#include "scenario/play_harness.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_context.h"
#include "scenario/script_args.h"
#include "scenario/script_values.h"

namespace furrow {

void AddPlayerCommands(CommandTable& table) {
    table.Add("press", "PATH", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        return [path](ScenarioContext& context) {
            const UiPressResult result = context.harness.Press(path);
            return result ? StepOutcome::Held() : StepOutcome::Failed("not pressed: " + result.reason);
        };
    });

    table.Add("toggle", "PATH on|off", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const bool on = args.OnOff("STATE");
        return [path, on](ScenarioContext& context) {
            PlayHarness& harness = context.harness;
            if (harness.ToggleIsOn(path) == on) {
                return StepOutcome::Held();
            }
            const UiPressResult result = harness.Press(path);
            if (!result) {
                return StepOutcome::Failed("not pressed: " + result.reason);
            }
            if (harness.ToggleIsOn(path) != on) {
                return StepOutcome::Mismatch(on ? "on" : "off", on ? "off" : "on");
            }
            return StepOutcome::Held();
        };
    });

    table.Add("drag", "PATH DX DY [for S]", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const auto dx = static_cast<float>(args.Number("DX"));
        const auto dy = static_cast<float>(args.Number("DY"));
        const double hold = args.AmountAfter("for", "S").value_or(0);
        return [path, dx, dy, hold](ScenarioContext& context) {
            context.harness.Drag(path, Vec2(dx, dy), hold);
            return StepOutcome::Held();
        };
    });

    table.Add("input", "throttle=T brake=B steer=S [for S]", [](ScriptArgs& args) -> StepAction {
        args.NumberPairs({"throttle", "brake", "steer"});
        args.AmountAfter("for", "S");
        return NotAvailable("driving a vehicle");
    });

    table.Add("drive-to", "PATH [speed V]", [](ScriptArgs& args) -> StepAction {
        args.Path();
        args.AmountAfter("speed", "V");
        return NotAvailable("driving a vehicle");
    });

    table.Add("walk-to", "PATH", [](ScriptArgs& args) -> StepAction {
        args.Path();
        return NotAvailable("walking the player on foot");
    });

    table.Add("visit", "TAG [speed V]", [](ScriptArgs& args) -> StepAction {
        args.Word("TAG");
        args.AmountAfter("speed", "V");
        return NotAvailable("driving a vehicle");
    });

    table.Add("app pause", "", [](ScriptArgs&) -> StepAction {
        return [](ScenarioContext& context) {
            context.harness.SetAppPaused(true);
            return StepOutcome::Held();
        };
    });

    table.Add("app resume", "", [](ScriptArgs&) -> StepAction {
        return [](ScenarioContext& context) {
            context.harness.SetAppPaused(false);
            return StepOutcome::Held();
        };
    });

    table.Add("ad finish", "",
              [](ScriptArgs&) -> StepAction { return NotAvailable("the local ad network"); });

    table.Add("ad close", "", [](ScriptArgs&) -> StepAction { return NotAvailable("the local ad network"); });
}

}  // namespace furrow
