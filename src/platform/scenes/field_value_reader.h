#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/field_info.h"

namespace furrow {

class ReferenceResolver;
class StringTable;
class SceneObject;

// Turns the JSON value of a field into the value its FieldInfo takes, resolving references.
// Accepted forms, by kind: bool true/false; int a whole number; float any number; string a
// string; vector2 [x, y]; vector3 [x, y, z]; colour [r, g, b], [r, g, b, a] or "#rrggbb[aa]";
// object and component references "@path" / "@path:Type" or null (empty). A list field takes an
// array of those.
class FieldValueReader {
public:
    FieldValueReader(ReferenceResolver& resolver, const StringTable& strings, const SceneObject& holder)
        : resolver_(resolver), strings_(strings), holder_(holder) {}

    // False with `error` (and `errorItem`, the list index, or -1) on a value of the wrong form.
    bool Read(const FieldInfo& field, const nlohmann::ordered_json& json, FieldValue& out, std::string& error,
              int& errorItem);

    // What a value of that kind looks like, for messages.
    static std::string Expected(FieldKind kind);

private:
    bool ReadScalar(const FieldInfo& field, const nlohmann::ordered_json& json, FieldScalar& out,
                    std::string& error);

    bool ReadText(const nlohmann::ordered_json& json, FieldScalar& out, std::string& error) const;

    ReferenceResolver& resolver_;
    const StringTable& strings_;
    const SceneObject& holder_;
};

}  // namespace furrow
