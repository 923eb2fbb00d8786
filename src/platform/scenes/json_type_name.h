#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace furrow {

// How a scene error names what it found in place of the value it expected.
enum class JsonNumberNaming {
    Plain,           // every number is "a number" (the shape of a file)
    WholeOrFraction  // "a whole number" or "a number with a fraction" (field values)
};

// "null", "a boolean", "a string", "an array", "an object" or a number named as asked.
std::string_view JsonTypeName(const nlohmann::ordered_json& value, JsonNumberNaming numbers);

}  // namespace furrow
