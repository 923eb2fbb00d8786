/*
 * Walks raw JSON text to find repeated keys and oversized numbers. Both searches jump over string
 * tokens with StringEnd, so brackets, commas and digits inside strings are not mistaken for
 * structure. Each stops at its first finding and otherwise returns nothing.
 */
#include "platform/scenes/json_text_scanner.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace furrow {

namespace {

// The end of the string token that starts at `start` (its opening quote), just past the closing one.
std::size_t StringEnd(std::string_view text, std::size_t start) {
    std::size_t i = start + 1;
    while (i < text.size() && text[i] != '"') {
        // A backslash and the byte after it are skipped together, so an escaped quote does not end
        // the token. That step can run past the text, hence the clamp on return.
        i += text[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, text.size());
}

bool StartsNumber(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}

// Takes a run of number characters without checking their order. In valid JSON a number is
// followed by a separator, so the run is exactly one number.
std::size_t NumberEnd(std::string_view text, std::size_t start) {
    std::size_t i = start;
    while (i < text.size() &&
           (StartsNumber(text[i]) || text[i] == '.' || text[i] == 'e' || text[i] == 'E' || text[i] == '+')) {
        ++i;
    }
    return i;
}

// One open bracket: an object remembers its keys and whether a key comes next.
struct Level {
    bool isObject = false;
    bool expectKey = false;
    std::map<std::string, std::size_t, std::less<>> keys;
};

}  // namespace

std::optional<JsonTextScanner::Finding> JsonTextScanner::FirstDuplicateKey(std::string_view text) {
    std::vector<Level> levels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t end = StringEnd(text, i);
            if (!levels.empty() && levels.back().expectKey) {
                // Decoded, so that "a" and "\u0061" are the same key, as they are to the library.
                const nlohmann::json decoded = nlohmann::json::parse(text.substr(i, end - i), nullptr, false);
                std::string key = decoded.is_string() ? decoded.get<std::string>()
                                                      : std::string(text.substr(i, end - i));
                Level& level = levels.back();
                // Cleared so that a string value after the colon is not taken for a key; the next
                // comma in the same object sets it again.
                level.expectKey = false;
                if (const auto found = level.keys.find(key); found != level.keys.end()) {
                    // For {"a":1,"a":2} this gives offset 7 and firstOffset 1. Each level has its
                    // own keys, so {"a":{"a":1}} gives no finding.
                    return Finding{i, found->second, std::move(key)};
                }
                level.keys.emplace(std::move(key), i);
            }
            // The loop's own increment then lands on the first byte after the token.
            i = end - 1;
        } else if (c == '{' || c == '[') {
            levels.push_back(Level{c == '{', c == '{', {}});
        } else if (c == '}' || c == ']') {
            if (!levels.empty()) {
                levels.pop_back();
            }
        } else if (c == ',' && !levels.empty() && levels.back().isObject) {
            levels.back().expectKey = true;
        }
    }
    return std::nullopt;
}

std::optional<JsonTextScanner::Finding> JsonTextScanner::FirstHugeNumber(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            i = StringEnd(text, i) - 1;
        } else if (StartsNumber(text[i])) {
            const std::size_t end = NumberEnd(text, i);
            std::string number(text.substr(i, end - i));
            // strtod returns infinity on overflow, while a tiny number such as 1e-999 passes. It
            // needs a terminated string, hence the copy.
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                return Finding{i, 0, std::move(number)};
            }
            i = end - 1;
        }
    }
    return std::nullopt;
}

}  // namespace furrow
