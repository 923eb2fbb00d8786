/*
 * Keeps the script commands in the order they were added and works out which one a tokenised line
 * names. Standard fills the table group by group through Add. Match wants the leading words to
 * equal a name exactly, while Closest ranks the names by edit distance, and both read the line
 * through LeadingWords.
 */
#include "scenario/command_table.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/type_registry.h"
#include "scenario/scenario_commands.h"

namespace furrow {

namespace {

// Counts spaces and adds one, so the words of a name must be parted by single spaces: "expect
// prefs int" gives 3.
std::size_t WordCount(std::string_view name) {
    std::size_t words = 1;
    for (char c : name) {
        words += c == ' ' ? 1 : 0;
    }
    return words;
}

// The first `count` bare words of `tokens` joined with spaces; empty when there are fewer.
std::string LeadingWords(const std::vector<ScriptToken>& tokens, std::size_t count) {
    if (tokens.size() < count) {
        return {};
    }
    std::string words;
    for (std::size_t i = 0; i < count; ++i) {
        if (tokens[i].quoted || tokens[i].HasKey()) {
            return {};
        }
        words += (i == 0 ? "" : " ") + tokens[i].text;
    }
    return words;
}

}  // namespace

CommandTable CommandTable::Standard() {
    CommandTable table;
    AddSetUpCommands(table);
    AddRunningCommands(table);
    AddPlayerCommands(table);
    AddCheckCommands(table);
    return table;
}

void CommandTable::Add(std::string name, std::string arguments, Parser parse) {
    // The check runs before anything is stored, so a duplicate leaves the table as it was.
    for (const Command& command : commands_) {
        if (command.name == name) {
            throw std::logic_error("script command " + name + " is defined twice");
        }
    }
    commands_.push_back({std::move(name), std::move(arguments), std::move(parse)});
}

const CommandTable::Command* CommandTable::Match(const std::vector<ScriptToken>& tokens,
                                                 std::size_t& nameWords) const {
    const Command* best = nullptr;
    for (const Command& command : commands_) {
        const std::size_t words = WordCount(command.name);
        // nameWords is read only once best is set, so the caller need not initialise it; with no
        // match it stays untouched.
        if ((best == nullptr || words > nameWords) && LeadingWords(tokens, words) == command.name) {
            best = &command;
            nameWords = words;
        }
    }
    return best;
}

std::string CommandTable::Closest(const std::vector<ScriptToken>& tokens) const {
    // "expect colour" is closest to another check, whatever a shorter command would score.
    const std::string first = LeadingWords(tokens, 1);
    const bool knownFirstWord = std::any_of(commands_.begin(), commands_.end(), [&](const Command& command) {
        return command.name.substr(0, command.name.find(' ')) == first;
    });
    std::string best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (const Command& command : commands_) {
        if (knownFirstWord && command.name.substr(0, command.name.find(' ')) != first) {
            continue;
        }
        std::size_t words = WordCount(command.name);
        std::string said = LeadingWords(tokens, words);
        // A line shorter than the name is scored on the words it has: "expect" alone is measured
        // against "expect text" as "expect".
        while (said.empty() && words > 1) {
            said = LeadingWords(tokens, --words);
        }
        const std::size_t distance = EditDistance(said, command.name);
        // Strictly less, so the command added first wins a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = command.name;
        }
    }
    return best;
}

}  // namespace furrow
