#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

// Finds in JSON text what the JSON library accepts silently or reports without a place: a key
// repeated in one object (the library keeps the last) and a number beyond the range of a double.
// Works on the text itself, so every finding carries byte offsets for line and column.
class JsonTextScanner {
public:
    struct Finding {
        // Where the problem is: the repeated key, or the number.
        std::size_t offset = 0;
        // The first occurrence of a repeated key; unused for numbers.
        std::size_t firstOffset = 0;
        // The key (decoded) or the number as written.
        std::string text;
    };

    // The first key that an object already holds. `text` must be valid JSON.
    static std::optional<Finding> FirstDuplicateKey(std::string_view text);
    // The first number whose value is infinite as a double (1e999, -1e400). `text` need not be
    // valid beyond that number.
    static std::optional<Finding> FirstHugeNumber(std::string_view text);
};

}  // namespace furrow
