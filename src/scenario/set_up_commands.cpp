/*
 * Registers the commands that prepare a scenario: data folder, preferences, statics, clock and ad
 * network. Each one works in two stages. Its parse function reads and checks the arguments while
 * the script is being read, where a ScriptSyntaxError becomes a problem of that line; the action
 * it returns acts on the harness when the step runs and reports a StepOutcome. Actions capture
 * their values by copy, since the locals of the parse stage are gone by then.
 */
#include <chrono>
#include <optional>
#include <regex>

#include "platform/prefs/prefs_store.h"
#include "scenario/command_table.h"
#include "scenario/play_harness.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_context.h"
#include "scenario/script_args.h"
#include "scenario/script_syntax_error.h"
#include "scenario/script_values.h"

namespace furrow {

namespace {

// The formats of the local ad network, as its settings name them.
StepAction AdNetworkArgument(std::string argument) {
    return [argument = std::move(argument)](ScenarioContext& context) {
        context.harness.AddAdNetworkArgument(argument);
        return StepOutcome::Held();
    };
}

// The device clock counts nanoseconds in 64 bits, from 1677-09-21 to 2262-04-11; a moment a day
// inside those ends is safe to add fractions and offsets to.
bool FitsTheDeviceClock(std::chrono::sys_seconds moment) {
    using namespace std::chrono;
    return moment > floor<seconds>(system_clock::time_point::min()) + days(1) &&
           moment < floor<seconds>(system_clock::time_point::max()) - days(1);
}

// "2026-03-01T10:00:00+01:00", with optional fractions of a second and "Z" for UTC.
std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text) {
    using namespace std::chrono;
    // Groups 1 to 6 are the date and time fields, 7 the fraction with its dot, 8 the whole zone,
    // and 9 to 11 the sign, hours and minutes of an offset.
    const std::regex pattern(
        R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(\.\d+)?(Z|([+-])(\d{2}):(\d{2})))");
    std::smatch part;
    if (!std::regex_match(text, part, pattern)) {
        return std::nullopt;
    }
    // The pattern limits these groups to two or four digits, so stoi cannot fail on a matched one;
    // groups 10 and 11 are read only when the sign in 9 matched.
    const auto number = [&](int index) { return std::stoi(part[index].str()); };
    const year_month_day date{year{number(1)}, month{static_cast<unsigned>(number(2))},
                              day{static_cast<unsigned>(number(3))}};
    // The pattern checks digits, not ranges: ok() turns away dates such as 2026-02-30, and a
    // second of 60 is refused too.
    if (!date.ok() || number(4) > 23 || number(5) > 59 || number(6) > 59) {
        return std::nullopt;
    }
    LocalDateTime when;
    // The sign covers hours and minutes alike: -05:30 gives -(5 * 60 + 30) = -330 minutes. With
    // "Z" group 9 is unmatched and the offset keeps its initial value.
    if (part[9].matched) {
        const int sign = part[9].str() == "-" ? -1 : 1;
        when.utcOffset = minutes(sign * (number(10) * 60 + number(11)));
    }
    // The group starts with the dot, so ".25" is read as "0.25".
    const double fraction = part[7].matched ? std::stod("0" + part[7].str()) : 0.0;
    // Local time minus its offset is UTC: 10:00:00+01:00 becomes 09:00:00.
    const sys_seconds utc =
        sys_days(date) + hours(number(4)) + minutes(number(5)) + seconds(number(6)) - when.utcOffset;
    // This has to come while the moment is still in whole seconds, as the cast below would
    // overflow 64-bit nanoseconds for a year like 9999.
    if (!FitsTheDeviceClock(utc)) {
        return std::nullopt;
    }
    when.utc = time_point_cast<system_clock::duration>(utc) +
               duration_cast<system_clock::duration>(duration<double>(fraction));
    return when;
}

std::vector<std::string_view> AdFormats() {
    return {"banner", "interstitial", "rewarded", "app_open"};
}

}  // namespace

void AddSetUpCommands(CommandTable& table) {
    table.Add("data-dir fresh", "", [](ScriptArgs&) -> StepAction {
        return [](ScenarioContext& context) {
            context.harness.UseFreshDataFolder();
            return StepOutcome::Held();
        };
    });

    table.Add("prefs int", "KEY VALUE", [](ScriptArgs& args) -> StepAction {
        std::string key = args.Word("KEY");
        const int value = args.Int("VALUE");
        return [key, value](ScenarioContext& context) {
            PrefsStore& prefs = context.harness.Prefs();
            // The write is checked by reading it back with a fallback that differs from the value
            // (1 for 0, otherwise 0), so a fallback that comes back cannot pass for a successful
            // write.
            prefs.SetInt(key, value);
            // A key keeps the type it was first written with.
            if (prefs.GetInt(key, value == 0 ? 1 : 0) != value) {
                return StepOutcome::Failed(key + " holds a text, so it keeps it");
            }
            return StepOutcome::Held();
        };
    });

    table.Add("prefs text", "KEY \"VALUE\"", [](ScriptArgs& args) -> StepAction {
        std::string key = args.Word("KEY");
        std::string value = args.Text("VALUE");
        return [key, value](ScenarioContext& context) {
            PrefsStore& prefs = context.harness.Prefs();
            prefs.SetString(key, value);
            if (prefs.GetString(key) != value) {
                return StepOutcome::Failed(key + " holds an integer, so it keeps it");
            }
            return StepOutcome::Held();
        };
    });

    table.Add("prefs delete", "KEY", [](ScriptArgs& args) -> StepAction {
        std::string key = args.Word("KEY");
        return [key](ScenarioContext& context) {
            context.harness.Prefs().DeleteKey(key);
            return StepOutcome::Held();
        };
    });

    table.Add("static", "NAME VALUE", [](ScriptArgs& args) -> StepAction {
        std::string name = args.Word("NAME");
        const int value = args.Int("VALUE");
        return [name, value](ScenarioContext& context) {
            // The name is looked up when the step runs, so an unknown one fails that step and is
            // not a syntax problem. The pointer leads to the static itself, which is then
            // overwritten in place.
            int* stored = context.harness.Statics().Find(name);
            if (stored == nullptr) {
                return StepOutcome::Failed(UnknownStatic(context.harness.Statics(), name));
            }
            *stored = value;
            return StepOutcome::Held();
        };
    });

    table.Add("clock", "\"YYYY-MM-DDTHH:MM:SS+HH:MM\"", [](ScriptArgs& args) -> StepAction {
        const std::string text = args.Text("DATE-TIME");
        const std::optional<LocalDateTime> when = ParseLocalDateTime(text);
        if (!when) {
            // Column 0 marks the whole line. The years named are those that fit completely; a date
            // such as 2262-01-01 is accepted as well.
            throw ScriptSyntaxError(
                0, "DATE-TIME must read like \"2026-03-01T10:00:00+01:00\", in the years 1678 to 2261, got " +
                       QuotedValue(text));
        }
        return [when = *when](ScenarioContext& context) {
            context.harness.SetLocalNow(when);
            return StepOutcome::Held();
        };
    });

    table.Add("ads fill", "FORMAT RATE", [](ScriptArgs& args) -> StepAction {
        const std::string format = args.Choice("FORMAT", AdFormats());
        const double rate = args.Amount("RATE");
        // A rate of exactly 1 passes.
        if (rate > 1) {
            throw ScriptSyntaxError(0, "RATE is a fraction of requests that fill, 0 to 1");
        }
        // "ads fill banner 0.250" gives "--ads-fill=banner:0.25".
        const std::string argument = "--ads-fill=" + format + ":" + NumberValue(rate);
        return [argument](ScenarioContext& context) {
            context.harness.SetAdFill(argument);
            return StepOutcome::Held();
        };
    });

    table.Add("ads latency", "FORMAT SECONDS", [](ScriptArgs& args) -> StepAction {
        const std::string format = args.Choice("FORMAT", AdFormats());
        const double seconds = args.Amount("SECONDS");
        // Unlike the fill rate, the latency has no upper limit here, and it goes through
        // AddAdNetworkArgument instead of SetAdFill.
        return AdNetworkArgument("--ads-latency=" + format + ":" + NumberValue(seconds));
    });
}

}  // namespace furrow
