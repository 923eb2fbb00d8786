/*
 * Maps the library's value type to a phrase for error messages.
 */
#include "platform/scenes/json_type_name.h"

namespace furrow {

std::string_view JsonTypeName(const nlohmann::ordered_json& value, JsonNumberNaming numbers) {
    using Type = nlohmann::ordered_json::value_t;
    const bool plain = numbers == JsonNumberNaming::Plain;
    switch (value.type()) {
        case Type::null:
            return "null";
        case Type::boolean:
            return "a boolean";
        case Type::number_integer:
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
        // both share one name.
        case Type::number_unsigned:
            return plain ? "a number" : "a whole number";
        // The parser goes by the written form, so 2.0 counts as a fraction here.
        case Type::number_float:
            return plain ? "a number" : "a number with a fraction";
        case Type::string:
            return "a string";
        case Type::array:
            return "an array";
        case Type::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

}  // namespace furrow
