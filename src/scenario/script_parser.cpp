/*
 * Turns script text into a list of steps that can be run later, and a list of problems for the
 * lines that do not parse. For a line with words on it, the leading words select a command from
 * the table, and the remaining tokens go to that command's own parse function, which returns the
 * action to store. Nothing is executed here, so a script can be checked in full before its first
 * step runs.
 */
#include "scenario/script_parser.h"

#include <algorithm>

#include "scenario/command_table.h"
#include "scenario/script_args.h"
#include "scenario/script_lexer.h"
#include "scenario/script_syntax_error.h"

namespace furrow {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The line must hold at least one token, because front() and back() are taken without a check;
// Parse skips empty lines first.
ScriptStep ParseLine(std::string_view line, int number, const CommandTable& commands) {
    std::vector<ScriptToken> tokens = ScriptLexer::Split(line);
    std::size_t nameWords = 0;
    const CommandTable::Command* command = commands.Match(tokens, nameWords);
    if (command == nullptr) {
        const std::string closest = commands.Closest(tokens);
        // The typed words are quoted back to the length of the suggestion: if that is "prefs int",
        // the line "prefs itn coins 5" is reported as "prefs itn".
        const std::size_t words =
            static_cast<std::size_t>(std::count(closest.begin(), closest.end(), ' ')) + 1;
        std::string said;
        for (std::size_t i = 0; i < words && i < tokens.size(); ++i) {
            said += (i == 0 ? "" : " ") + tokens[i].text;
        }
        throw ScriptSyntaxError(tokens.front().column,
                                "unknown command \"" + said + "\" (did you mean \"" + closest + "\"?)");
    }
    const int endColumn = tokens.back().endColumn;
    // endColumn is 1-based and one past the last token, so endColumn - 1 characters keep that
    // token and drop a comment: "  static A 1 # x" has endColumn 13 and becomes "static A 1".
    std::string source(Trimmed(line.substr(0, static_cast<std::size_t>(endColumn - 1))));
    std::vector<ScriptToken> arguments(tokens.begin() + static_cast<std::ptrdiff_t>(nameWords), tokens.end());
    ScriptArgs args(command->Usage(), std::move(arguments), endColumn);
    StepAction action = command->parse(args);
    args.End();
    return {number, std::move(source), std::move(action)};
}

}  // namespace

ParsedScript ScriptParser::Parse(std::string_view text, const CommandTable& commands) {
    ParsedScript script;
    int number = 0;
    std::size_t start = 0;
    // With <=, text that ends in a newline gets one more, empty line, which adds no step.
    while (start <= text.size()) {
        ++number;
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        const std::string_view line = text.substr(start, end - start);
        // Split is inside the try because an unclosed quote throws there, before ParseLine is
        // reached.
        try {
            if (!ScriptLexer::Split(line).empty()) {
                script.steps.push_back(ParseLine(line, number, commands));
            }
        } catch (const ScriptSyntaxError& error) {
            script.problems.push_back({number, error.Column(), error.what()});
        }
        if (newline == std::string_view::npos) {
            break;
        }
        start = newline + 1;
    }
    return script;
}

}  // namespace furrow
