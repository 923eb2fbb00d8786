/*
 * Registers the script commands that begin with "expect". Each entry has a usage string and a
 * parser; the parser takes the line's arguments from ScriptArgs and returns a second lambda, the
 * step, which later reads the game through the context's PlayHarness. A step reports Held,
 * Mismatch with the expected and actual values as text, or Failed when there is nothing to
 * compare. The Add...Check helpers cover commands that differ only in a reading or a flag, and
 * AddCheckCommands calls them and adds the rest itself.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/services/analytics_event.h"
#include "platform/services/analytics_log_reader.h"
#include "platform/services/analytics_service.h"
#include "scenario/command_table.h"
#include "scenario/play_harness.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_context.h"
#include "scenario/script_args.h"
#include "scenario/script_syntax_error.h"
#include "scenario/script_values.h"
#include "platform/ui/ui_layout.h"

namespace furrow {

namespace {

// Tolerances when the line gives none: control values are floats, clocks sums of 1/60 s steps.
constexpr double kValueTolerance = 1e-4;
constexpr double kTimeTolerance = 1e-6;
// Metres between the expected and the actual world position.
constexpr double kPositionTolerance = 0.01;

// The bound is inclusive. A NaN reading fails the comparison whatever the tolerance, so it is
// reported as a mismatch rather than passing.
StepOutcome CompareNumber(double expected, double actual, double tolerance) {
    if (std::abs(actual - expected) <= tolerance) {
        return StepOutcome::Held();
    }
    // The tolerance is written only when wider than 1e-4, so neither number default (1e-4, or 1e-6
    // for clocks) clutters the message, while a given 0.01 appears after the expected value.
    return StepOutcome::Mismatch(
        NumberValue(expected) + (tolerance > kValueTolerance ? " ±" + NumberValue(tolerance) : ""),
        NumberValue(actual));
}

// What the store holds under `key`, as a script would write it: 42, "text" or absent.
std::string StoredValue(const PrefsStore& prefs, const std::string& key) {
    // Has to come before the integer probe: an absent key would return the two different defaults
    // there and be taken for a text.
    if (!prefs.HasKey(key)) {
        return "absent";
    }
    // An integer key reads the same whatever the default; a text key reads the default.
    if (prefs.GetInt(key, 0) == prefs.GetInt(key, 1)) {
        return std::to_string(prefs.GetInt(key));
    }
    // The quotes keep types apart: the text "42" never equals the integer 42, nor the text
    // "absent" a missing key.
    return QuotedValue(prefs.GetString(key));
}

using Reading = std::function<double(PlayHarness&, const std::string&)>;

// `read` is called when the step runs, not when the line is parsed, so it sees the game as it is
// at that point of the script. Path, expected value and tolerance are captured by copy because the
// step outlives the parser's local variables.
void AddNumberCheck(CommandTable& table, std::string name, Reading read) {
    table.Add(std::move(name), "PATH VALUE [±E]", [read](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const double expected = args.Number("VALUE");
        const double tolerance = args.Tolerance().value_or(kValueTolerance);
        return [read, path, expected, tolerance](ScenarioContext& context) {
            return CompareNumber(expected, read(context.harness, path), tolerance);
        };
    });
}

// Serves a command and its opposite: `active` is the state that passes, and it also chooses the
// expected word in the mismatch.
void AddActivityCheck(CommandTable& table, std::string name, bool active) {
    table.Add(std::move(name), "PATH", [active](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        return [path, active](ScenarioContext& context) {
            const bool actual = context.harness.IsActive(path);
            if (actual == active) {
                return StepOutcome::Held();
            }
            return StepOutcome::Mismatch(active ? "active" : "inactive", actual ? "active" : "inactive");
        };
    });
}

void AddLogCheck(CommandTable& table, std::string name, bool present) {
    table.Add(std::move(name), "\"TEXT\"", [present](ScriptArgs& args) -> StepAction {
        std::string text = args.Text("TEXT");
        return [text, present](ScenarioContext& context) {
            const int count = context.harness.GetLog().Count(text);
            // With `present` false, the check holds only at a count of 0; three matching lines
            // give true == false and a mismatch.
            if ((count > 0) == present) {
                return StepOutcome::Held();
            }
            // The total of captured lines is reported too, which tells an empty log from one that
            // lacks the text.
            return StepOutcome::Mismatch(
                present ? "a log line containing " + QuotedValue(text) : "no such log line",
                std::to_string(count) + " matching of " +
                    std::to_string(context.harness.GetLog().Captured().size()) + " lines");
        };
    });
}

using EventFields = std::vector<std::pair<std::string, std::string>>;

// The fields an event check may name: status, env and stage of progression events, type and
// placement of ad events.
std::string FieldOf(const AnalyticsEvent& event, const std::string& key) {
    // Any event that is not a progression event is treated as an ad event. A field of the other
    // kind reads as "", so stage=3 cannot match an ad event.
    const bool progression = event.kind == AnalyticsEventKind::Progression;
    if (key == "status") {
        return progression ? ProgressionStatusName(event.status) : "";
    }
    if (key == "env") {
        return progression ? event.environment : "";
    }
    if (key == "stage") {
        return progression ? event.stage : "";
    }
    if (key == "type") {
        return progression ? "" : AnalyticsAdTypeName(event.adType);
    }
    // Reached for "placement", the one known key not tested above. AddEventCheck rejects other
    // keys first; a key added to its list needs its own branch here, or it would read the
    // placement.
    return progression ? "" : event.location;
}

// Uses the same key names as FieldOf, so an event printed in a mismatch shows the pairs a script
// line could ask for. Keep the two in step.
std::string Written(const AnalyticsEvent& event) {
    if (event.kind == AnalyticsEventKind::Progression) {
        return std::string("status=") + ProgressionStatusName(event.status) + " env=" + event.environment +
               " stage=" + event.stage;
    }
    return std::string("type=") + AnalyticsAdTypeName(event.adType) + " placement=" + event.location;
}

void AddEventCheck(CommandTable& table, std::string name, bool present) {
    table.Add(std::move(name), "KEY=VALUE ...", [present](ScriptArgs& args) -> StepAction {
        const std::vector<std::string_view> keys = {"status", "env", "stage", "type", "placement"};
        EventFields fields = args.TextPairs("KEY=VALUE");
        // Checked while the line is parsed, so a misspelt key is a syntax error. Left to the step,
        // FieldOf would take it for the placement, and a "no-event" check could pass because of
        // the typo.
        for (const auto& [key, value] : fields) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                throw ScriptSyntaxError(
                    0, "unknown event field \"" + key + "\"; known: status, env, stage, type, placement");
            }
        }
        return [fields, present](ScenarioContext& context) {
            const auto& sent = context.harness.Analytics().Sent();
            const auto matches = [&](const AnalyticsEvent& event) {
                // All pairs must match within one event: status from one event and stage from
                // another do not add up to a match. Fields that the line leaves out are not
                // compared.
                return std::all_of(fields.begin(), fields.end(), [&](const auto& field) {
                    return FieldOf(event, field.first) == field.second;
                });
            };
            const auto found = std::find_if(sent.begin(), sent.end(), matches);
            // For "expect event" a match must exist, for "expect no-event" none may. The search
            // stops at the first match, so further ones change nothing.
            if ((found != sent.end()) == present) {
                return StepOutcome::Held();
            }
            std::string wanted;
            for (const auto& [key, value] : fields) {
                wanted += (wanted.empty() ? "" : " ") + key + "=" + value;
            }
            if (!present) {
                // `found` can be dereferenced here: the check failed with `present` false, which
                // means that a match exists.
                return StepOutcome::Mismatch("no event " + wanted, "sent " + Written(*found));
            }
            std::string actual = std::to_string(sent.size()) + " events sent";
            for (const AnalyticsEvent& event : sent) {
                // Comparing addresses finds the first element, which gets ": " where later ones
                // get "; ". This needs the loop variable to be a reference; a copy would never
                // equal front(). With no events the loop body, and so front(), is not reached.
                actual += (&event == &sent.front() ? ": " : "; ") + Written(event);
            }
            return StepOutcome::Mismatch("an event " + wanted, actual);
        };
    });
}

}  // namespace

void AddCheckCommands(CommandTable& table) {
    // The two commands are exact opposites, so for a given path and moment one of them holds and
    // the other does not.
    AddActivityCheck(table, "expect active", true);
    AddActivityCheck(table, "expect inactive", false);

    table.Add("expect text", "PATH \"TEXT\"", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        std::string expected = args.Text("TEXT");
        return [path, expected](ScenarioContext& context) {
            const std::string actual = context.harness.Text(path);
            // The whole string must be equal, including case and spaces; a part of the label's
            // text is not enough.
            return actual == expected ? StepOutcome::Held()
                                      : StepOutcome::Mismatch(QuotedValue(expected), QuotedValue(actual));
        };
    });

    AddNumberCheck(table, "expect slider",
                   [](PlayHarness& harness, const std::string& path) { return harness.SliderValue(path); });
    AddNumberCheck(table, "expect fill",
                   [](PlayHarness& harness, const std::string& path) { return harness.FillAmount(path); });

    table.Add("expect position", "PATH X Y Z [±E]", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        Vec3 expected;
        // Narrowed to float to match the components of Vec3; the rounding this brings is far below
        // the default tolerance for coordinates of ordinary size.
        expected.x = static_cast<float>(args.Number("X"));
        expected.y = static_cast<float>(args.Number("Y"));
        expected.z = static_cast<float>(args.Number("Z"));
        const double tolerance = args.Tolerance().value_or(kPositionTolerance);
        return [path, expected, tolerance](ScenarioContext& context) {
            const Vec3 actual = context.harness.Get(path).Position();
            // The tolerance is a straight-line distance, not a limit per axis: being off by 0.008
            // on both X and Z gives about 0.0113, which fails the default 0.01.
            if (glm::length(actual - expected) <= tolerance) {
                return StepOutcome::Held();
            }
            const auto written = [](Vec3 v) {
                return NumberValue(v.x) + " " + NumberValue(v.y) + " " + NumberValue(v.z);
            };
            return StepOutcome::Mismatch(written(expected) + " ±" + NumberValue(tolerance), written(actual));
        };
    });

    table.Add("expect toggle", "PATH on|off", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const bool on = args.OnOff("STATE");
        return [path, on](ScenarioContext& context) {
            const bool actual = context.harness.ToggleIsOn(path);
            return actual == on ? StepOutcome::Held()
                                : StepOutcome::Mismatch(on ? "on" : "off", actual ? "on" : "off");
        };
    });

    table.Add("expect prefs int", "KEY VALUE", [](ScriptArgs& args) -> StepAction {
        std::string key = args.Word("KEY");
        const int value = args.Int("VALUE");
        return [key, value](ScenarioContext& context) {
            // Compared in written form, so one comparison covers value and type: an absent key or
            // a text cannot pass for a number, not even for 0, and the mismatch shows what is
            // stored instead.
            const std::string actual = StoredValue(context.harness.Prefs(), key);
            const std::string expected = std::to_string(value);
            return actual == expected ? StepOutcome::Held() : StepOutcome::Mismatch(expected, actual);
        };
    });

    table.Add("expect prefs text", "KEY \"VALUE\"", [](ScriptArgs& args) -> StepAction {
        std::string key = args.Word("KEY");
        std::string value = args.Text("VALUE");
        return [key, value](ScenarioContext& context) {
            const std::string actual = StoredValue(context.harness.Prefs(), key);
            // Quoted like the stored text. An empty text therefore differs from a missing key,
            // which StoredValue writes without quotes.
            const std::string expected = QuotedValue(value);
            return actual == expected ? StepOutcome::Held() : StepOutcome::Mismatch(expected, actual);
        };
    });

    table.Add("expect prefs absent", "KEY", [](ScriptArgs& args) -> StepAction {
        std::string key = args.Word("KEY");
        return [key](ScenarioContext& context) {
            const std::string actual = StoredValue(context.harness.Prefs(), key);
            // The word is compared without quotes, so a key that holds the text "absent" still
            // counts as present.
            return actual == "absent" ? StepOutcome::Held() : StepOutcome::Mismatch("absent", actual);
        };
    });

    table.Add("expect scene", "NAME", [](ScriptArgs& args) -> StepAction {
        std::string name = args.Text("NAME");
        return [name](ScenarioContext& context) {
            const std::string& actual = context.harness.GetScene().Name();
            return actual == name ? StepOutcome::Held()
                                  : StepOutcome::Mismatch(QuotedValue(name), QuotedValue(actual));
        };
    });

    table.Add("expect timescale", "V [±E]", [](ScriptArgs& args) -> StepAction {
        const double expected = args.Number("V");
        const double tolerance = args.Tolerance().value_or(kValueTolerance);
        return [expected, tolerance](ScenarioContext& context) {
            return CompareNumber(expected, context.harness.TimeScale(), tolerance);
        };
    });

    table.Add("expect time", "game|real S [±E]", [](ScriptArgs& args) -> StepAction {
        // The clock is chosen at parse time, and only the resulting flag is kept for the step.
        const bool game = args.Choice("CLOCK", {"game", "real"}) == "game";
        const double expected = args.Amount("S");
        // Tighter than the default for values: a clock off by a single 1/60 s frame, about 0.0167,
        // fails clearly, while rounding from adding up the steps passes.
        const double tolerance = args.Tolerance().value_or(kTimeTolerance);
        return [game, expected, tolerance](ScenarioContext& context) {
            PlayHarness& harness = context.harness;
            return CompareNumber(expected, game ? harness.GameSeconds() : harness.RealSeconds(), tolerance);
        };
    });

    table.Add("expect frame", "N", [](ScriptArgs& args) -> StepAction {
        const int expected = args.Count("N");
        return [expected](ScenarioContext& context) {
            // Frames are counted exactly, without a tolerance; the int is widened to 64 bits for
            // the comparison, so a large count is not cut.
            const std::int64_t actual = context.harness.FrameCount();
            return actual == expected
                       ? StepOutcome::Held()
                       : StepOutcome::Mismatch(std::to_string(expected), std::to_string(actual));
        };
    });

    // What the player hears of a clip: the gain of its loudest voice in the mixer.
    table.Add("expect volume", "CLIP V [±E]", [](ScriptArgs& args) -> StepAction {
        std::string clip = args.Word("CLIP");
        const double expected = args.Number("V");
        const double tolerance = args.Tolerance().value_or(kValueTolerance);
        return [clip, expected, tolerance](ScenarioContext& context) {
            // Without a mixer every clip counts as silent: expecting 0 holds, and expecting 0.5 is
            // a mismatch rather than a failure.
            const AudioMixer* mixer = context.harness.GetEngine().FindSystem<AudioMixer>();
            return CompareNumber(expected, mixer != nullptr ? mixer->VoiceGain(clip) : 0.0, tolerance);
        };
    });

    // A control's rectangle on the screen, which is where a finger presses it.
    table.Add("expect size", "PATH W H [±E]", [](ScriptArgs& args) -> StepAction {
        std::string path = args.Path();
        const double width = args.Amount("W");
        const double height = args.Amount("H");
        // Wider than the other defaults because layout may leave a rectangle with fractional
        // sides; half a unit absorbs that, but not a whole one.
        const double tolerance = args.Tolerance().value_or(0.5);
        return [path, width, height, tolerance](ScenarioContext& context) {
            PlayHarness& harness = context.harness;
            // Worked out from the screen size at the moment of the step, so the same control may
            // measure differently after a resize.
            const ScreenRect rect = UiLayout::ScreenRectOf(harness.Get(path), harness.Input().ScreenSize());
            // Only the size is checked, not the place, and each side must fit by itself: 100.4 x
            // 50.6 against 100 x 50 fails at the default because the height is off by 0.6.
            if (std::abs(rect.width - width) <= tolerance && std::abs(rect.height - height) <= tolerance) {
                return StepOutcome::Held();
            }
            return StepOutcome::Mismatch(NumberValue(width) + " x " + NumberValue(height),
                                         NumberValue(rect.width) + " x " + NumberValue(rect.height));
        };
    });

    // The events the analytics log file holds (what was written, of this run and earlier ones).
    table.Add("expect analytics-log", "N", [](ScriptArgs& args) -> StepAction {
        const int expected = args.Count("N");
        return [expected](ScenarioContext& context) {
            const AnalyticsLog log = AnalyticsLog::Read(context.harness.Analytics().File());
            // Tested before the count, so that a log with a read error is not judged by the events
            // that were read.
            if (!log.error.empty()) {
                return StepOutcome::Failed(log.error);
            }
            const auto actual = static_cast<int>(log.events.size());
            return actual == expected ? StepOutcome::Held()
                                      : StepOutcome::Mismatch(std::to_string(expected) + " events",
                                                              std::to_string(actual) + " events");
        };
    });

    AddLogCheck(table, "expect log", true);
    AddLogCheck(table, "expect no-log", false);

    AddEventCheck(table, "expect event", true);
    AddEventCheck(table, "expect no-event", false);

    table.Add("expect static", "NAME VALUE", [](ScriptArgs& args) -> StepAction {
        std::string name = args.Word("NAME");
        const int expected = args.Int("VALUE");
        return [name, expected](ScenarioContext& context) {
            const int* stored = context.harness.Statics().Find(name);
            // An unknown name has no value to compare, so the step fails with a message about the
            // name instead of a mismatch. The pointer must not be read before this test.
            if (stored == nullptr) {
                return StepOutcome::Failed(UnknownStatic(context.harness.Statics(), name));
            }
            return *stored == expected
                       ? StepOutcome::Held()
                       : StepOutcome::Mismatch(std::to_string(expected), std::to_string(*stored));
        };
    });
}

}  // namespace furrow
