#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/script_step.h"
#include "scenario/script_token.h"

namespace furrow {

class ScriptArgs;

// The commands a script may use. A command's name is one to three words ("frames", "expect text",
// "expect prefs int"); its parser reads the arguments and returns what the line does when run.
class CommandTable {
public:
    using Parser = std::function<StepAction(ScriptArgs&)>;

    struct Command {
        std::string name;
        // The arguments as documented: "PATH VALUE [±E]".
        std::string arguments;
        Parser parse;

        std::string Usage() const { return arguments.empty() ? name : name + " " + arguments; }
    };

    // The full language: set-up, running, acting and checking.
    static CommandTable Standard();

    void Add(std::string name, std::string arguments, Parser parse);

    // The command that the first words of `tokens` name (the longest name wins), with the number of
    // words its name took; nullptr when none.
    const Command* Match(const std::vector<ScriptToken>& tokens, std::size_t& nameWords) const;
    // The name closest to what the first words of `tokens` say, for "did you mean" hints.
    std::string Closest(const std::vector<ScriptToken>& tokens) const;
    const std::vector<Command>& All() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace furrow
