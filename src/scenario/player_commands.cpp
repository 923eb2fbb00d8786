/*
 * Registers the script commands that act as the player: pressing and dragging UI, holding keys and
 * pad controls, driving, walking, and dealing with pauses and ads. Each entry has two stages: the
 * outer function reads the arguments from the line, and the action it returns runs later against
 * the ScenarioContext with copies of those values. Actions that take time tick the harness
 * themselves and so return once the effect is over. A refusal or timeout seen here becomes a
 * Failed or Mismatch outcome, while the autopilot reports its failures by throwing
 * PlayHarnessError.
 */
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_service.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/command_table.h"
#include "scenario/play_harness.h"
#include "scenario/player_autopilot.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_context.h"
#include "scenario/script_args.h"
#include "scenario/script_values.h"

namespace furrow {

namespace {

// Real seconds an ad may stay up before the line gives up on it.
constexpr double kLongestAdSeconds = 120;

// The player waits for the close button (and, watching to the end, for a rewarded ad's reward)
// and closes the full-screen ad; the frame after delivers what the game hears of it.
StepOutcome EndFullScreenAd(PlayHarness& harness, bool watchToTheEnd) {
    AdNetwork& network = harness.Ads().Network();
    if (network.FullScreen() == nullptr) {
        return StepOutcome::Failed("no full-screen ad is showing");
    }
    // The wait also ends when the ad goes away by itself. Otherwise the close button must be
    // available and, when watching to the end, no reward seconds may be left.
    const bool closable = harness.TickUntil(
        [&] {
            return network.FullScreen() == nullptr ||
                   (network.CanCloseFullScreen() && (!watchToTheEnd || network.RewardSecondsLeft() <= 0));
        },
        kLongestAdSeconds);
    if (!closable) {
        return StepOutcome::Failed("the ad could not be closed within " + NumberValue(kLongestAdSeconds) +
                                   " s");
    }
    // The ad may have gone during the wait, which leaves nothing to close.
    if (network.FullScreen() != nullptr) {
        network.CloseFullScreen();
    }
    harness.Tick();
    return StepOutcome::Held();
}

// A controller control down (fully) or up, as the desktop backend reports it.
void SetPadControl(InputState& input, PadControl control, bool down) {
    const float value = down ? 1.0f : 0.0f;
    // The setters take both axes or both triggers at once, so the other half is read back and
    // passed on: pressing up while left is held turns (-1,0) into (-1,1). Releasing a direction
    // sets its axis to 0.
    const Vec2 stick = input.Stick();
    switch (control) {
        case PadControl::LeftTrigger:
            input.SetTriggers(value, input.RightTrigger());
            return;
        case PadControl::RightTrigger:
            input.SetTriggers(input.LeftTrigger(), value);
            return;
        case PadControl::StickLeft:
            input.SetStick({-value, stick.y});
            return;
        case PadControl::StickRight:
            input.SetStick({value, stick.y});
            return;
        case PadControl::StickUp:
            input.SetStick({stick.x, value});
            return;
        case PadControl::StickDown:
            input.SetStick({stick.x, -value});
            return;
        default:
            // The remaining controls are cast straight to GamepadButton, so their values in the
            // two enums must agree. A new control that isn't a button needs its own case above.
            input.SetButton(static_cast<GamepadButton>(control), down);
            return;
    }
}

// Holds something down for `seconds` of game time, or taps it (down for a frame) without them.
StepOutcome HoldDown(PlayHarness& harness, const std::function<void(bool)>& set,
                     std::optional<double> seconds) {
    set(true);
    bool held = true;
    if (seconds) {
        // The limit is real time: a hundred times the wanted game time, but at least a minute.
        // Holding for 0.2 s allows 60 s, holding for 2 s allows 200 s.
        held = harness.TickSeconds(*seconds, std::max(60.0, *seconds * 100));
    } else {
        harness.Tick();
    }
    set(false);
    // This frame lets the game see the control up, so that a following tap of the same control
    // counts as a new press. The release happens after a timeout too, so nothing stays held.
    harness.Tick();
    return held ? StepOutcome::Held() : StepOutcome::Failed("game time stood still while it was held");
}

// `steer` drives through the vehicle's controls; without it the vehicle is guided.
PlayerAutopilot::Driving DrivingOf(ScriptArgs& args) {
    return args.Flag("steer") ? PlayerAutopilot::Driving::Steered : PlayerAutopilot::Driving::Guided;
}

}  // namespace

// The actions keep their own copies of what was parsed and never refer back to `args`.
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
            // A press flips the toggle, so one that is already in the wanted state must be left
            // alone.
            if (harness.ToggleIsOn(path) == on) {
                return StepOutcome::Held();
            }
            const UiPressResult result = harness.Press(path);
            if (!result) {
                return StepOutcome::Failed("not pressed: " + result.reason);
            }
            // A press can go through without the toggle ending up as asked, for instance when the
            // game sets it back. The mismatch gives the wanted state first and the actual one
            // second.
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
        // Without `for` the hold time is 0.
        const double hold = args.AmountAfter("for", "S").value_or(0);
        return [path, dx, dy, hold](ScenarioContext& context) {
            context.harness.Drag(path, Vec2(dx, dy), hold);
            return StepOutcome::Held();
        };
    });

    table.Add("wheel", "PATH NOTCHES", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const auto notches = static_cast<float>(args.Number("NOTCHES"));
        return [path, notches](ScenarioContext& context) {
            context.harness.TurnWheel(path, notches);
            return StepOutcome::Held();
        };
    });

    table.Add("input", "throttle=T brake=B steer=S [for S]", [](ScriptArgs& args) -> StepAction {
        VehicleInput input;
        // Whatever is neither throttle nor brake goes to steer, so the list of keys and this chain
        // must be changed together. A control the line doesn't name keeps its default from
        // VehicleInput.
        for (const auto& [key, value] : args.NumberPairs({"throttle", "brake", "steer"})) {
            (key == "throttle" ? input.throttle
             : key == "brake"  ? input.brake
                               : input.steer) = static_cast<float>(value);
        }
        const std::optional<double> seconds = args.AmountAfter("for", "S");
        return [input, seconds](ScenarioContext& context) {
            VehicleController* vehicle = PlayerAutopilot(context.harness).ActiveVehicle();
            if (vehicle == nullptr) {
                return StepOutcome::Failed("no vehicle is live to drive");
            }
            // Without `for` the input is set and the step ends with no frame ticked; it takes
            // effect in the frames of later steps and isn't released here.
            vehicle->SetInput(input);
            if (!seconds) {
                return StepOutcome::Held();
            }
            // The vehicle may be destroyed while the input is held, so it is released through a
            // Ref that can be tested.
            const Ref<VehicleController> driven(*vehicle);
            // Same limit as in HoldDown: 3 s of game time may take 300 s of real time.
            const bool held = context.harness.TickSeconds(*seconds, std::max(60.0, *seconds * 100));
            if (driven) {
                driven->SetInput({});
            }
            return held ? StepOutcome::Held()
                        : StepOutcome::Failed("game time stood still while the input was held");
        };
    });

    table.Add("key", "NAME [for S]", [](ScriptArgs& args) -> StepAction {
        const Key key = args.KeyName("NAME");
        const std::optional<double> seconds = args.AmountAfter("for", "S");
        return [key, seconds](ScenarioContext& context) {
            InputState& input = context.harness.Input();
            // The lambda refers to the harness's input state directly, which holds because
            // HoldDown has finished with it before this action returns.
            return HoldDown(
                context.harness, [&input, key](bool down) { input.SetKey(key, down); }, seconds);
        };
    });

    table.Add("pad", "NAME [for S]", [](ScriptArgs& args) -> StepAction {
        const PadControl control = args.PadControlName("NAME");
        const std::optional<double> seconds = args.AmountAfter("for", "S");
        return [control, seconds](ScenarioContext& context) {
            InputState& input = context.harness.Input();
            return HoldDown(
                context.harness, [&input, control](bool down) { SetPadControl(input, control, down); },
                seconds);
        };
    });

    table.Add("drive-to", "PATH [steer] [speed V]", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const PlayerAutopilot::Driving driving = DrivingOf(args);
        // Without `speed` the 0 stands for the vehicle's top speed.
        const auto speed = static_cast<float>(args.AmountAfter("speed", "V").value_or(0));
        return [path, speed, driving](ScenarioContext& context) {
            // The autopilot keeps nothing but a reference to the harness, so a new one for each
            // step is enough. It throws when it doesn't get there, so reaching the next line means
            // arrival.
            PlayerAutopilot(context.harness).DriveTo(context.harness.Get(path), speed, driving);
            return StepOutcome::Held();
        };
    });

    table.Add("walk-to", "PATH", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        return [path](ScenarioContext& context) {
            // Held also when the walk ended early because the player climbed into a vehicle.
            PlayerAutopilot(context.harness).WalkTo(context.harness.Get(path));
            return StepOutcome::Held();
        };
    });

    table.Add("visit", "TAG [steer] [speed V]", [](ScriptArgs& args) -> StepAction {
        std::string tag = args.Word("TAG");
        const PlayerAutopilot::Driving driving = DrivingOf(args);
        const auto speed = static_cast<float>(args.AmountAfter("speed", "V").value_or(0));
        return [tag, speed, driving](ScenarioContext& context) {
            // The number of objects reached is not reported. A tag with no active object throws,
            // so the step can't pass without a goal.
            PlayerAutopilot(context.harness).Visit(tag, speed, driving);
            return StepOutcome::Held();
        };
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

    // Waits until the reward countdown has run out before closing, as a player who wants the
    // reward would.
    table.Add("ad finish", "", [](ScriptArgs&) -> StepAction {
        return [](ScenarioContext& context) { return EndFullScreenAd(context.harness, true); };
    });

    // Closes as soon as the close button allows, even if reward seconds are left.
    table.Add("ad close", "", [](ScriptArgs&) -> StepAction {
        return [](ScenarioContext& context) { return EndFullScreenAd(context.harness, false); };
    });
}

}  // namespace furrow
