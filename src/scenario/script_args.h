#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/key.h"
#include "scenario/script_token.h"

namespace furrow {

// The words of one command after its name, read in order by the command's parser. Every reader
// names the argument it wants as the usage writes it ("SECONDS"), and throws ScriptSyntaxError
// with the column and the usage when the word is missing or of the wrong kind.
class ScriptArgs {
public:
    ScriptArgs(std::string usage, std::vector<ScriptToken> tokens, int endColumn);

    const std::string& Usage() const { return usage_; }
    bool AtEnd() const { return next_ >= tokens_.size(); }

    // A scene path: "Canvas/pausePanel" or "**/pausePanel/ResumeButton".
    std::string Path(std::string_view what = "PATH");
    // A bare word: a key, a name, a tag.
    std::string Word(std::string_view what);
    // A text in double quotes, or a single bare word.
    std::string Text(std::string_view what);
    // A key or a controller control by its InputNames name ("W", "\"Page Up\"", "\"Right Trigger\"").
    Key KeyName(std::string_view what);
    PadControl PadControlName(std::string_view what);
    int Int(std::string_view what);
    // A whole number that is zero or more.
    int Count(std::string_view what);
    double Number(std::string_view what);
    // A number that is zero or more.
    double Amount(std::string_view what);
    // One of `choices`, returned as written.
    std::string Choice(std::string_view what, const std::vector<std::string_view>& choices);
    bool OnOff(std::string_view what) { return Choice(what, {"on", "off"}) == "on"; }
    // `KEYWORD AMOUNT` when the next word is `keyword` ("within 5", "for 2", "speed 8").
    std::optional<double> AmountAfter(std::string_view keyword, std::string_view what);
    // Whether the next word is `keyword` ("steer"); taken when it is.
    bool Flag(std::string_view keyword);
    // "±E" (also "+-E", or the sign and the number as two words); nullopt when absent.
    std::optional<double> Tolerance();
    // `key=NUMBER` words, in any order, each at most once and only of the given keys.
    std::vector<std::pair<std::string, double>> NumberPairs(const std::vector<std::string_view>& keys);
    // The remaining `key=value` words, in order.
    std::vector<std::pair<std::string, std::string>> TextPairs(std::string_view what);
    // Throws when words are left over.
    void End();

    [[noreturn]] void Fail(const ScriptToken& token, const std::string& message) const;

private:
    const ScriptToken& Take(std::string_view what);
    const ScriptToken* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }
    double ToNumber(const ScriptToken& token, std::string_view what) const;

    std::string usage_;
    std::vector<ScriptToken> tokens_;
    std::size_t next_ = 0;
    int endColumn_;
};

}  // namespace furrow
