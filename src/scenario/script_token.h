#pragma once

#include <string>

namespace furrow {

// One word of a script line. `key=value` words keep both parts (`key` empty otherwise); a value
// in double quotes may hold spaces (`placement="level load"`).
struct ScriptToken {
    std::string text;
    std::string key;
    bool quoted = false;
    // 1-based columns of the token's first character and of the character after its last.
    int column = 1;
    int endColumn = 1;

    bool HasKey() const { return !key.empty(); }
};

}  // namespace furrow
