/*
 * Gives each argument kind a fixed lower-case word; a value outside the enum falls past the switch
 * to "?".
 */
#include "platform/operation_info.h"

namespace furrow {

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

}  // namespace furrow
