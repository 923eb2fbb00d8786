/*
 * Formats values and names for the messages of scenario commands.
 */
#include "scenario/script_values.h"

#include <cstdio>

#include "game/named_statics.h"
#include "platform/type_registry.h"

namespace furrow {

// Escapes the same two characters that the lexer unescapes, so a"b becomes "a\"b".
std::string QuotedValue(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Keeps six significant digits and drops trailing zeros: 0.250 gives 0.25, 1234567 gives
// 1.23457e+06.
std::string NumberValue(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string UnknownStatic(const NamedStatics& statics, std::string_view name) {
    std::string message = "no cross-scene static " + std::string(name);
    std::string closest;
    std::size_t closestDistance = std::string::npos;
    for (const std::string& candidate : statics.Names()) {
        const std::size_t distance = EditDistance(name, candidate);
        // The strict comparison keeps the first of equally close names; with no names registered,
        // closest stays empty and no suggestion is added.
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = candidate;
        }
    }
    return closest.empty() ? message : message + "; closest: " + closest;
}

}  // namespace furrow
