#pragma once

#include <string_view>

#include "scenario/parsed_script.h"

namespace furrow {

class CommandTable;

// Reads a whole script: one command per line, blank lines and `#` comments skipped. Every line is
// checked, so all problems of a file show at once.
class ScriptParser {
public:
    static ParsedScript Parse(std::string_view text, const CommandTable& commands);
};

}  // namespace furrow
