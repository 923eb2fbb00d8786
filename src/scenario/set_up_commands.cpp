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
            int* stored = context.harness.Statics().Find(name);
            if (stored == nullptr) {
                return StepOutcome::Failed(UnknownStatic(context.harness.Statics(), name));
            }
            *stored = value;
            return StepOutcome::Held();
        };
    });

    table.Add("clock", "\"YYYY-MM-DDTHH:MM:SS+HH:MM\"", [](ScriptArgs& args) -> StepAction {
        const std::regex isoDateTime(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2}))");
        const std::string when = args.Text("DATE-TIME");
        if (!std::regex_match(when, isoDateTime)) {
            throw ScriptSyntaxError(
                0, "DATE-TIME must read like \"2026-03-01T10:00:00+01:00\", got " + QuotedValue(when));
        }
        return NotAvailable("the game's local clock");
    });

    table.Add("ads fill", "FORMAT RATE", [](ScriptArgs& args) -> StepAction {
        args.Choice("FORMAT", AdFormats());
        if (args.Amount("RATE") > 1) {
            throw ScriptSyntaxError(0, "RATE is a fraction of requests that fill, 0 to 1");
        }
        return NotAvailable("the local ad network");
    });

    table.Add("ads latency", "FORMAT SECONDS", [](ScriptArgs& args) -> StepAction {
        args.Choice("FORMAT", AdFormats());
        args.Amount("SECONDS");
        return NotAvailable("the local ad network");
    });
}

}  // namespace furrow
