#pragma once

#include <string>
#include <string_view>

namespace furrow {

// One value put into a text's "{N}": a text as it is, or a whole number in decimal without
// separators.
class TextArgument {
public:
    TextArgument(std::string_view text) : text_(text) {}
    TextArgument(const char* text) : text_(text) {}
    TextArgument(const std::string& text) : text_(text) {}
    TextArgument(int number) : text_(std::to_string(number)) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace furrow
