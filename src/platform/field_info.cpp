/*
 * Maps each FieldKind to a fixed lowercase text.
 */
#include "platform/field_info.h"

namespace furrow {

std::string_view FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "vector2";
        case FieldKind::Vec3: return "vector3";
        case FieldKind::Color: return "colour";
        case FieldKind::Object: return "object reference";
        case FieldKind::Component: return "component reference";
    }
    // Without a default case, compilers that warn about unhandled enumerators can point out a new
    // kind; this line catches values outside the enum.
    return "?";
}

}  // namespace furrow
