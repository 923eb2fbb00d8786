#pragma once

#include <string_view>
#include <vector>

#include "scenario/script_token.h"

namespace furrow {

// Splits one line of a script into words. Words are separated by spaces or tabs; a word in double
// quotes may hold spaces, `\"` and `\\`; a `#` that starts a word begins a comment to the end of
// the line. Throws ScriptSyntaxError for a quote that is not closed or a quoted word run together
// with the next one.
class ScriptLexer {
public:
    static std::vector<ScriptToken> Split(std::string_view line);
};

}  // namespace furrow
