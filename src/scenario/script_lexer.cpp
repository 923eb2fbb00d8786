/*
 * Cuts one script line into words and notes where each begins and ends. Split skips white space,
 * stops at a comment or at the end of the line, and reads either a quoted text or a bare word,
 * which may carry a key before '='. ReadQuoted shares the position with Split and moves it past
 * the closing quote. Malformed quoting throws with its column.
 */
#include "scenario/script_lexer.h"

#include <string>

#include "scenario/script_syntax_error.h"

namespace furrow {

namespace {

// Carriage return counts as space, so Windows line endings leave no stray character on the last
// word.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Columns start at 1 and count bytes, so a "±" in UTF-8 moves later columns by two.
int ColumnOf(std::size_t index) {
    return static_cast<int>(index) + 1;
}

// Reads a quoted text starting at the quote at `index`; leaves `index` after the closing quote.
std::string ReadQuoted(std::string_view line, std::size_t& index) {
    const std::size_t open = index;
    std::string text;
    for (++index; index < line.size(); ++index) {
        const char c = line[index];
        if (c == '"') {
            ++index;
            // Refuses "a"b, which would otherwise fall apart into two words.
            if (index < line.size() && !IsSpace(line[index])) {
                throw ScriptSyntaxError(ColumnOf(index), "a quoted text must be followed by a space");
            }
            return text;
        }
        if (c == '\\' && index + 1 < line.size() && line[index + 1] == 'n') {
            ++index;
            text += '\n';
            continue;
        }
        // Skips the backslash so that the line below adds the character after it. Before any other
        // character the backslash stays in the text.
        if (c == '\\' && index + 1 < line.size() && (line[index + 1] == '"' || line[index + 1] == '\\')) {
            ++index;
        }
        text += line[index];
    }
    throw ScriptSyntaxError(ColumnOf(open), "the quote opened here is not closed");
}

}  // namespace

std::vector<ScriptToken> ScriptLexer::Split(std::string_view line) {
    std::vector<ScriptToken> tokens;
    std::size_t index = 0;
    while (true) {
        while (index < line.size() && IsSpace(line[index])) {
            ++index;
        }
        // Tested only where a word would begin, so "a#b" remains one word.
        if (index >= line.size() || line[index] == '#') {
            return tokens;
        }
        ScriptToken token;
        token.column = ColumnOf(index);
        if (line[index] == '"') {
            token.text = ReadQuoted(line, index);
            token.quoted = true;
            token.endColumn = ColumnOf(index);
            tokens.push_back(std::move(token));
            continue;
        }
        const std::size_t start = index;
        while (index < line.size() && !IsSpace(line[index]) && line[index] != '"') {
            ++index;
        }
        std::string word(line.substr(start, index - start));
        // Only the first '=' splits: "a=b=c" has key "a" and text "b=c". A word that starts with
        // '=' has no key and keeps the sign in its text.
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos && equals > 0) {
            token.key = word.substr(0, equals);
            word.erase(0, equals + 1);
        }
        if (index < line.size() && line[index] == '"') {
            // A quote is fine directly after "key=", as in name="a b", but not after other
            // characters, as in ab"c" or key=ab"c".
            if (!token.HasKey() || !word.empty()) {
                throw ScriptSyntaxError(ColumnOf(index), "a quote may only start a word or follow key=");
            }
            token.text = ReadQuoted(line, index);
            token.quoted = true;
        } else {
            token.text = std::move(word);
        }
        // The index already stands behind the word, so endColumn is the column just after its last
        // character.
        token.endColumn = ColumnOf(index);
        tokens.push_back(std::move(token));
    }
}

}  // namespace furrow
