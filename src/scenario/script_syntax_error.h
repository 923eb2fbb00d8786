#pragma once

#include <stdexcept>
#include <string>

namespace furrow {

// A line that is not a valid command; `column` is 1-based (0 when the whole line is meant).
class ScriptSyntaxError : public std::runtime_error {
public:
    ScriptSyntaxError(int column, const std::string& message)
        : std::runtime_error(message), column_(column) {}

    int Column() const { return column_; }

private:
    int column_;
};

}  // namespace furrow
