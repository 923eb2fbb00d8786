/*
 * Reads a command's words through one cursor, next_, which moves forward only. Required readers go
 * through Take, which throws when no word is left; optional ones look with Peek and leave the
 * cursor alone unless the word is theirs. A command's parser therefore calls the readers in the
 * order of its usage and ends with End, which rejects leftovers. Errors carry a column and the
 * usage text.
 */
#include "scenario/script_args.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/input/input_names.h"
#include "scenario/script_syntax_error.h"

namespace furrow {

namespace {

constexpr std::string_view kPlusMinus = "\xC2\xB1";  // ±
constexpr std::string_view kPlusMinusAscii = "+-";

std::string Quote(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string JoinChoices(const std::vector<std::string_view>& choices) {
    std::string joined;
    for (std::string_view choice : choices) {
        if (!joined.empty()) {
            joined.push_back('|');
        }
        joined.append(choice);
    }
    return joined;
}

// The whole text must be a number: "1.5s" stops at the s and is refused, as is an empty text.
// from_chars ignores the locale, so the decimal sign is a point everywhere. It also reads "inf"
// and "nan", which the isfinite check turns away.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ScriptArgs::ScriptArgs(std::string usage, std::vector<ScriptToken> tokens, int endColumn)
    : usage_(std::move(usage)), tokens_(std::move(tokens)), endColumn_(endColumn) {}

void ScriptArgs::Fail(const ScriptToken& token, const std::string& message) const {
    throw ScriptSyntaxError(token.column, message + " (usage: " + usage_ + ")");
}

// Without a word to point at, the error uses the column where the command ends. After a successful
// call the word just read is tokens_[next_ - 1], which Count and NumberPairs rely on. The token
// list does not change after construction, so the returned reference stays valid while later words
// are read.
const ScriptToken& ScriptArgs::Take(std::string_view what) {
    if (AtEnd()) {
        throw ScriptSyntaxError(endColumn_, "missing " + std::string(what) + " (usage: " + usage_ + ")");
    }
    return tokens_[next_++];
}

std::string ScriptArgs::Path(std::string_view what) {
    const ScriptToken& token = Take(what);
    // The lexer splits an unquoted word at its first '=', so a path that contains one must be
    // quoted as a whole. The message joins the two halves again to show what was written.
    if (token.HasKey() || token.text.empty()) {
        Fail(token, std::string(what) + " must be a path like Canvas/pausePanel or **/pausePanel, got " +
                        Quote(token.HasKey() ? token.key + "=" + token.text : token.text));
    }
    if (token.text.front() == '/' || token.text.back() == '/' || token.text.find("//") != std::string::npos) {
        Fail(token, std::string(what) + " has an empty name in " + Quote(token.text));
    }
    return token.text;
}

std::string ScriptArgs::Word(std::string_view what) {
    const ScriptToken& token = Take(what);
    if (token.quoted || token.HasKey() || token.text.empty()) {
        Fail(token, std::string(what) + " must be a single bare word");
    }
    return token.text;
}

std::string ScriptArgs::Text(std::string_view what) {
    const ScriptToken& token = Take(what);
    // Quoting is not required, and an empty quoted text is accepted.
    if (token.HasKey()) {
        Fail(token, std::string(what) + " must be a text in double quotes, got " +
                        Quote(token.key + "=" + token.text));
    }
    return token.text;
}

Key ScriptArgs::KeyName(std::string_view what) {
    const ScriptToken& token = Take(what);
    // Quoted words are allowed because some names contain spaces. A key=value word skips the
    // lookup and fails below.
    const std::optional<Key> key = token.HasKey() ? std::nullopt : InputNames::KeyNamed(token.text);
    if (!key) {
        Fail(token, std::string(what) + " must be the name of a key as the settings show it (W, Up, Space, " +
                        "\"Page Up\"), got " + Quote(token.text));
    }
    return *key;
}

PadControl ScriptArgs::PadControlName(std::string_view what) {
    const ScriptToken& token = Take(what);
    const std::optional<PadControl> control =
        token.HasKey() ? std::nullopt : InputNames::PadControlNamed(token.text);
    if (!control) {
        Fail(token, std::string(what) + " must be the name of a controller button as the settings show it " +
                        "(A, Start, \"Right Trigger\", \"Stick Left\"), got " + Quote(token.text));
    }
    return *control;
}

int ScriptArgs::Int(std::string_view what) {
    const ScriptToken& token = Take(what);
    int value = 0;
    const char* end = token.text.data() + token.text.size();
    const auto [stop, error] = std::from_chars(token.text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "7.5" is refused at the point,
    // and "+5" at the sign. A number too large for int sets error and is refused as well, while
    // "-3" passes.
    if (token.quoted || token.HasKey() || token.text.empty() || error != std::errc() || stop != end) {
        Fail(token, std::string(what) + " must be a whole number, got " + Quote(token.text));
    }
    return value;
}

int ScriptArgs::Count(std::string_view what) {
    const int value = Int(what);
    if (value < 0) {
        // Int has already moved past the word, so the one to blame is just behind the cursor.
        Fail(tokens_[next_ - 1], std::string(what) + " must not be negative, got " + std::to_string(value));
    }
    return value;
}

double ScriptArgs::ToNumber(const ScriptToken& token, std::string_view what) const {
    // Only the text is read and a key is not looked at, so NumberPairs can pass a whole key=VALUE
    // word. A number in quotes is refused.
    const std::optional<double> value = token.quoted ? std::nullopt : ParseNumber(token.text);
    if (!value) {
        Fail(token, std::string(what) + " must be a number, got " + Quote(token.text));
    }
    return *value;
}

double ScriptArgs::Number(std::string_view what) {
    const ScriptToken& token = Take(what);
    if (token.HasKey()) {
        Fail(token, std::string(what) + " must be a number, got " + Quote(token.key + "=" + token.text));
    }
    return ToNumber(token, what);
}

double ScriptArgs::Amount(std::string_view what) {
    const ScriptToken& token = Take(what);
    const double value = ToNumber(token, what);
    if (value < 0) {
        Fail(token, std::string(what) + " must not be negative, got " + token.text);
    }
    return value;
}

std::string ScriptArgs::Choice(std::string_view what, const std::vector<std::string_view>& choices) {
    const ScriptToken& token = Take(what);
    if (token.quoted || std::find(choices.begin(), choices.end(), token.text) == choices.end()) {
        Fail(token, std::string(what) + " must be " + JoinChoices(choices) + ", got " + Quote(token.text));
    }
    return token.text;
}

std::optional<double> ScriptArgs::AmountAfter(std::string_view keyword, std::string_view what) {
    const ScriptToken* token = Peek();
    // Any other word is left for the next reader. Quoting the keyword makes it an ordinary text.
    if (token == nullptr || token->quoted || token->HasKey() || token->text != keyword) {
        return std::nullopt;
    }
    ++next_;
    // Once the keyword is taken the amount is required: "within" alone is an error, not an absent
    // option.
    return Amount(what);
}

bool ScriptArgs::Flag(std::string_view keyword) {
    const ScriptToken* token = Peek();
    if (token == nullptr || token->quoted || token->HasKey() || token->text != keyword) {
        return false;
    }
    ++next_;
    return true;
}

// Takes nothing unless the next word starts with a sign. "±0.5" loses its sign and leaves "0.5";
// for "+- 0.5" nothing is left of the first word, so the number comes from the second.
std::optional<double> ScriptArgs::Tolerance() {
    const ScriptToken* token = Peek();
    if (token == nullptr || token->quoted) {
        return std::nullopt;
    }
    std::string_view sign;
    for (std::string_view candidate : {kPlusMinus, kPlusMinusAscii}) {
        if (std::string_view(token->text).starts_with(candidate)) {
            sign = candidate;
        }
    }
    if (sign.empty()) {
        return std::nullopt;
    }
    const ScriptToken& signToken = tokens_[next_++];
    // Works on a copy, so the stored word keeps its sign while the copy keeps the column for error
    // messages.
    ScriptToken number = signToken;
    number.text.erase(0, sign.size());
    if (number.text.empty()) {
        number = Take("the tolerance after " + std::string(sign));
    }
    const double value = ToNumber(number, "the tolerance");
    // Reached by input such as "±-1", where "-1" remains after the sign and parses as a number.
    if (value < 0) {
        Fail(number, "the tolerance must not be negative");
    }
    return value;
}

std::vector<std::pair<std::string, double>> ScriptArgs::NumberPairs(
    const std::vector<std::string_view>& keys) {
    std::vector<std::pair<std::string, double>> pairs;
    while (const ScriptToken* token = Peek()) {
        // The first word without a key ends the list and stays for the next reader, so options may
        // follow the pairs.
        if (!token->HasKey()) {
            break;
        }
        ++next_;
        if (std::find(keys.begin(), keys.end(), token->key) == keys.end()) {
            Fail(*token, "unknown setting " + Quote(token->key) + "; known: " + JoinChoices(keys));
        }
        // Refusing a repeated key means that a caller never has to choose between two values.
        const bool repeated = std::any_of(pairs.begin(), pairs.end(),
                                          [&](const auto& pair) { return pair.first == token->key; });
        if (repeated) {
            Fail(*token, token->key + " is given twice");
        }
        pairs.emplace_back(token->key, ToNumber(*token, token->key));
    }
    if (pairs.empty()) {
        // At the end of the command Take throws here. Otherwise it steps over the word that has no
        // key, so that the next line can point at it.
        Take(JoinChoices(keys) + " as key=VALUE");
        Fail(tokens_[next_ - 1], "expected key=VALUE with a key among " + JoinChoices(keys));
    }
    return pairs;
}

std::vector<std::pair<std::string, std::string>> ScriptArgs::TextPairs(std::string_view what) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (const ScriptToken* token = Peek()) {
        // Unlike NumberPairs, this reads to the end of the command, so a word without a key is an
        // error and not a stop. Repeated keys are kept in the order written.
        if (!token->HasKey()) {
            Fail(*token, std::string(what) + " must be key=value, got " + Quote(token->text));
        }
        ++next_;
        pairs.emplace_back(token->key, token->text);
    }
    if (pairs.empty()) {
        // The loop ends only when no words are left, so this call always throws and reports the
        // missing argument.
        Take(what);
    }
    return pairs;
}

void ScriptArgs::End() {
    if (const ScriptToken* token = Peek()) {
        Fail(*token, "unexpected " + Quote(token->HasKey() ? token->key + "=" + token->text : token->text));
    }
}

}  // namespace furrow
