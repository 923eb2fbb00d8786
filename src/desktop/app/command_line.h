#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/app/launch_options.h"

namespace furrow {

// The game's command line, `furrow [--data-dir DIR] [--scene NAME] ...`. Each option is one row of
// a table (name, value placeholder, help, how it sets LaunchOptions), so adding an option is
// adding a row. Both `--name value` and `--name=value` are accepted.
class CommandLine {
public:
    // What went wrong, empty after a good parse.
    struct Result {
        LaunchOptions options;
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // One row of the table. `--help` and the manual page (ManPage) are both written from the rows.
    struct Option {
        std::string name;
        // Empty for a flag.
        std::string valueName;
        std::string help;
        // Stores the value; returns what is wrong with it, or an empty text.
        std::function<std::string(LaunchOptions&, std::string_view)> apply;
    };

    CommandLine();

    // `arguments` without the program name.
    Result Parse(std::span<const std::string_view> arguments) const;
    Result Parse(int argc, const char* const* argv) const;
    // The usage text, one line per option.
    std::string Usage(std::string_view program = "furrow") const;
    // The table's rows in the order the usage lists them.
    const std::vector<Option>& Options() const { return options_; }
    // The game's version, "0.1.0", as the build set it; `--version` prints it.
    static std::string_view Version();

private:
    void Flag(std::string name, std::string help, std::function<void(LaunchOptions&)> set);
    void Valued(std::string name, std::string valueName, std::string help,
                std::function<std::string(LaunchOptions&, std::string_view)> apply);

    std::vector<Option> options_;
};

}  // namespace furrow
