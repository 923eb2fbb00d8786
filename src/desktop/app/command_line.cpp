/*
 * Builds the option table once in the constructor and drives parsing and the usage text from it.
 * Parse splits each argument into a name and a possible value, finds the row and calls its
 * `apply`, which stores into LaunchOptions and returns an error text. The first error ends the
 * parse. Values are checked one by one here; whether options fit together, such as `--level` with
 * `--scene`, is not tested.
 */
#include "desktop/app/command_line.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/services/ad_network_settings.h"
#include "platform/text/string_table.h"

namespace furrow {

namespace {

// A whole decimal number in [minimum, maximum], nothing else (no sign for unsigned, no spaces).
template <class T>
std::string ParseWhole(std::string_view text, T minimum, T maximum, T& out) {
    T value{};
    // from_chars skips no spaces and takes no plus sign, and `end` shows where it stopped: for
    // "12x" that is the x, so the text is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return "expected a whole number, got \"" + std::string(text) + "\"";
    }
    // A minus sign is read for signed types, so "-5" for a level is a valid number and is turned
    // away here by the range.
    if (value < minimum || value > maximum) {
        return "must be between " + std::to_string(minimum) + " and " + std::to_string(maximum);
    }
    // `out` is written only on success; after an error the caller still has its own starting
    // value.
    out = value;
    return {};
}

std::string NotEmpty(std::string_view text) {
    return text.empty() ? "must not be empty" : "";
}

}  // namespace

// The order of the calls is the order of the usage text, so a new row belongs next to its
// relatives.
CommandLine::CommandLine() {
    Valued("--data-dir", "DIR", "folder for saved progress (default: the player's data folder)",
           [](LaunchOptions& options, std::string_view value) {
               options.dataDir = value;
               return NotEmpty(value);
           });
    Valued("--scene", "NAME",
           "scene to open first (default: the start of the game; DemoFarm: the renderer's demo)",
           [](LaunchOptions& options, std::string_view value) {
               options.scene = value;
               return NotEmpty(value);
           });
    Valued("--level", "N", "level to play (1 .. 20), with --scene CareerMode or ParkingMode",
           [](LaunchOptions& options, std::string_view value) {
               int level = 0;
               std::string error = ParseWhole<int>(value, 1, 20, level);
               // Stored before the error is looked at, as in the other rows: `--level 21` leaves 0
               // here. The options of a failed Result are therefore not to be used; check Ok()
               // first.
               options.level = level;
               return error;
           });
    Flag("--fullscreen", "start in fullscreen (F11 toggles)",
         [](LaunchOptions& options) { options.fullscreen = true; });
    Flag("--headless", "no window or sound; simulated 60 Hz clock, as fast as possible",
         [](LaunchOptions& options) { options.headless = true; });
    Valued("--frames", "N", "quit after N frames", [](LaunchOptions& options, std::string_view value) {
        std::int64_t frames = 0;
        std::string error =
            ParseWhole<std::int64_t>(value, 1, std::numeric_limits<std::int64_t>::max(), frames);
        options.frames = frames;
        return error;
    });
    Valued("--render-scale", "PERCENT",
           "draw the 3D view at PERCENT of the window's resolution per side (25 .. 100; default: the stored "
           "setting, else 67 on a software renderer and 100 on a graphics card); the UI stays sharp",
           [](LaunchOptions& options, std::string_view value) {
               int percent = 100;
               std::string error = ParseWhole<int>(value, 25, 100, percent);
               options.renderScalePercent = percent;
               return error;
           });
    Valued("--fps-cap", "N|off",
           "draw at most N frames per second (10 .. 1000), or off: no cap and no vsync (default: the "
           "stored setting, else the display's refresh rate)",
           [](LaunchOptions& options, std::string_view value) {
               if (value == "off") {
                   // 0 stands for "off". It cannot be typed as a number, because the range below
                   // starts at kMinFpsCap.
                   options.fpsCap = 0;
                   return std::string();
               }
               int cap = 0;
               std::string error =
                   ParseWhole<int>(value, LaunchOptions::kMinFpsCap, LaunchOptions::kMaxFpsCap, cap);
               options.fpsCap = cap;
               return error;
           });
    Valued("--screenshot", "FILE", "write a PNG of the last frame when quitting",
           [](LaunchOptions& options, std::string_view value) {
               options.screenshot = value;
               return NotEmpty(value);
           });
    Valued("--language", "CODE",
           "the language of the game's texts, a file assets/strings/CODE.json (default: the system's "
           "language when the game has it, else en)",
           [](LaunchOptions& options, std::string_view value) {
               options.language = value;
               // Checks the form of the name only; whether a strings file for it exists is not
               // looked up here.
               return StringTable::IsLanguageName(value)
                          ? std::string()
                          : std::string("expected a language code like en or pt-br");
           });
    Valued("--seed", "N", "seed for every random choice (0 .. 4294967295)",
           [](LaunchOptions& options, std::string_view value) {
               std::uint32_t seed = 0;
               // Parsed as unsigned 32-bit, so the full range fits and a minus sign is refused as
               // not being a number.
               std::string error =
                   ParseWhole<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max(), seed);
               options.seed = seed;
               return error;
           });
    Valued("--script", "FILE",
           "play a scenario script headless; exit 0 all held, 1 failures, 2 does not parse",
           [](LaunchOptions& options, std::string_view value) {
               options.script = value;
               return NotEmpty(value);
           });
    Valued("--replay", "FILE",
           "watch a replay (from ~/.local/state/furrow/replays); with --headless check it: exit 0 when it "
           "ends as recorded, 1 otherwise",
           [](LaunchOptions& options, std::string_view value) {
               options.replay = value;
               return NotEmpty(value);
           });
    Flag("--level-report",
         "play every level headless with the autopilot, check each run's replay and print the table of "
         "docs/levels.md; exit 0 when every level is won and every replay reproduces",
         [](LaunchOptions& options) { options.levelReport = true; });
    // The local ad network's settings, checked here and applied over ad-network.json at start.
    struct AdOption {
        const char* name;
        const char* valueName;
        const char* help;
    };
    // One loop serves these rows because they share a rule: AdNetworkSettings judges the value, so
    // its syntax is not repeated here.
    static constexpr AdOption kAdOptions[] = {
        {"--ads", "on|off", "whether ads appear at all"},
        {"--ads-seed", "N", "seed of the ad network's fills"},
        {"--ads-fill", "[FORMAT:]RATE",
         "chance in 0..1 that an ad load fills (FORMAT: banner, interstitial, ...)"},
        {"--ads-latency", "[FORMAT:]SECONDS", "time an ad load takes"},
    };
    for (const AdOption& option : kAdOptions) {
        const std::string name = option.name;
        // `name` is captured by value, since the function is kept in the table long after this
        // turn of the loop has ended.
        Valued(name, option.valueName, option.help, [name](LaunchOptions& options, std::string_view value) {
            // Puts the option back into its one-argument form, whichever way it was typed:
            // `--ads-seed 7` and `--ads-seed=7` both become "--ads-seed=7".
            std::string argument = name + "=" + std::string(value);
            // A scratch object: applying the argument to it is the test, and its result is thrown
            // away.
            AdNetworkSettings check;
            if (!check.ApplyArguments({argument}).empty()) {
                return "cannot use \"" + std::string(value) + "\"";
            }
            // Added to a list rather than overwriting, so `--ads-fill` can be given several times,
            // for instance once per format, and the order is kept.
            options.adArguments.push_back(std::move(argument));
            return std::string();
        });
    }
    Flag("--version", "print the version and quit",
         [](LaunchOptions& options) { options.showVersion = true; });
    // Recorded like any other flag: parsing goes on, so a bad option after `--help` still gives an
    // error.
    Flag("--help", "show this text", [](LaunchOptions& options) { options.showHelp = true; });
}

std::string_view CommandLine::Version() {
    return FURROW_VERSION;
}

// Stores a flag as a row with an empty value name, which is how Parse and Usage tell it from a
// valued option. The wrapper gives `set` the same signature as `apply` and reports no error, as a
// flag has no value to refuse.
void CommandLine::Flag(std::string name, std::string help, std::function<void(LaunchOptions&)> set) {
    options_.push_back({std::move(name),
                        {},
                        std::move(help),
                        [set = std::move(set)](LaunchOptions& options, std::string_view) {
                            set(options);
                            return std::string();
                        }});
}

void CommandLine::Valued(std::string name, std::string valueName, std::string help,
                         std::function<std::string(LaunchOptions&, std::string_view)> apply) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help), std::move(apply)});
}

// Works from left to right, so when a single-valued option is repeated the later value replaces
// the earlier one.
CommandLine::Result CommandLine::Parse(std::span<const std::string_view> arguments) const {
    Result result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign only: `--data-dir=a=b` gives the value "a=b". An
        // argument without the leading dashes is kept whole and ends as an unknown option.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            // The optional keeps "no equals sign" apart from "nothing after it": `--scene=` passes
            // on an empty value, which NotEmpty refuses, and `--headless=` is refused as a flag
            // with a value.
            inlineValue = argument.substr(equals + 1);
        }
        const Option* option = nullptr;
        for (const Option& candidate : options_) {
            if (candidate.name == name) {
                option = &candidate;
            }
        }
        if (option == nullptr) {
            result.error = "unknown option \"" + std::string(argument) + "\"";
            return result;
        }
        std::string_view value;
        if (option->valueName.empty()) {
            if (inlineValue) {
                result.error = option->name + " takes no value";
                return result;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument as it stands and steps over it, even when it starts with
            // dashes: `--scene --headless` asks for a scene called "--headless".
            value = arguments[++i];
        } else {
            result.error = option->name + " needs a value " + option->valueName;
            return result;
        }
        if (std::string error = option->apply(result.options, value); !error.empty()) {
            result.error = option->name + ": " + error;
            return result;
        }
    }
    return result;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) const {
    std::vector<std::string_view> arguments;
    // Starts at 1 to leave out the program name; with argc 0 or 1 the list is empty and the parse
    // succeeds with the default options.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

std::string CommandLine::Usage(std::string_view program) const {
    std::string usage = "usage: " + std::string(program);
    for (const Option& option : options_) {
        usage += " [" + option.name + (option.valueName.empty() ? "" : " " + option.valueName) + "]";
    }
    usage += "\n";
    for (const Option& option : options_) {
        std::string left = "  " + option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        // Pads the left column to 22 characters but keeps at least two spaces before the help. "
        // --seed N" has 10 characters and is filled up to 22; "  --render-scale PERCENT" has 24
        // and grows to 26, so its help starts further right.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        usage += left + option.help + "\n";
    }
    return usage;
}

}  // namespace furrow
