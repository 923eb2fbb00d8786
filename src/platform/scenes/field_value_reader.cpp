/*
 * Converts JSON values into typed field values and reports a mismatch as message text. Read
 * separates single values from lists and passes each element to ReadScalar, which switches on the
 * field's kind and relies on the local parsers for numbers and colours, on ReadText for
 * string-table keys and on the resolver for references. The output counts only when true is
 * returned, since a failed read can leave it partly written.
 */
#include "platform/scenes/field_value_reader.h"

#include <cmath>
#include <limits>

#include "platform/scenes/json_type_name.h"
#include "platform/scenes/reference_resolver.h"
#include "platform/text/string_table.h"

namespace furrow {

namespace {

using Json = nlohmann::ordered_json;

// Takes whole and fractional numbers alike but refuses what a float cannot hold: 1e39 is a valid
// double yet lies above the largest float, about 3.4e38. On failure out is left untouched.
bool ToFloat(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// The caller's array must have room for high floats. Elements beyond the JSON array's size keep
// their preset values, which is how a colour of three channels keeps an alpha of 1. A bad element
// ends the loop with the earlier ones already written.
bool ToFloats(const Json& value, std::size_t low, std::size_t high, float* out) {
    if (!value.is_array() || value.size() < low || value.size() > high) {
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!ToFloat(value[i], out[i])) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool ToColor(const Json& value, Color& out) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Lengths 7 and 9 leave six or eight digits after the '#', so the loop can read text[i +
        // 1] without passing the end.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            return false;
        }
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) {
                return false;
            }
            // A pair of digits gives 0 to 255, scaled to 0 to 1: in "#ff8000" the pair 80 is 8 *
            // 16 + 0 = 128, so green becomes about 0.502. With six digits the fourth channel stays
            // 1.
            channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    float channels[4] = {1, 1, 1, 1};
    if (!ToFloats(value, 3, 4, channels)) {
        return false;
    }
    for (float channel : channels) {
        if (channel < 0 || channel > 1) {
            return false;
        }
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

std::string FieldValueReader::Expected(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string or {\"key\": \"...\"}, a text of the string table";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y, z]";
        case FieldKind::Color:
            return "a colour: [r, g, b], [r, g, b, a] with channels 0 to 1, or \"#rrggbb\"";
        case FieldKind::Object:
            return "an object reference like \"@Canvas/pausePanel\", or null";
        case FieldKind::Component:
            return "a component reference like \"@Tractor0:VehicleController\", or null";
    }
    return "a value";
}

bool FieldValueReader::Read(const FieldInfo& field, const Json& json, FieldValue& out, std::string& error,
                            int& errorItem) {
    // Stays -1 when the value as a whole is at fault, as with a lone number given to a list field.
    errorItem = -1;
    if (!field.isList) {
        // ReadScalar writes into an existing item, so a placeholder value is put there first.
        out = FieldValue::Scalar(false);
        return ReadScalar(field, json, out.items[0], error);
    }
    if (!json.is_array()) {
        error = "expected a list of " + Expected(field.kind) + ", found " +
                std::string(JsonTypeName(json, JsonNumberNaming::WholeOrFraction));
        return false;
    }
    out = FieldValue::List({});
    // Sized up front so that each element is read straight into its own slot. Reading stops at the
    // first bad element: for an int list, [1, "x", 3] fails with errorItem 1. An empty array is
    // accepted and gives an empty list.
    out.items.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!ReadScalar(field, json[i], out.items[i], error)) {
            errorItem = static_cast<int>(i);
            return false;
        }
    }
    return true;
}

bool FieldValueReader::ReadText(const Json& json, FieldScalar& out, std::string& error) const {
    const auto key = json.find("key");
    // The size test refuses further members beside "key", so a stray one is reported instead of
    // being ignored.
    if (json.size() != 1 || key == json.end() || !key->is_string()) {
        error = "expected {\"key\": \"...\"}, the key of a text in the string table";
        return false;
    }
    const std::string* text = strings_.Find(key->get_ref<const std::string&>());
    if (text == nullptr) {
        error = "no text \"" + key->get<std::string>() + "\" in " +
                (strings_.BaseFile().empty() ? std::string("the string table (none is loaded)")
                                             : strings_.BaseFile());
        return false;
    }
    // The field receives a copy of the text itself; the key is not kept in it.
    out = *text;
    return true;
}

bool FieldValueReader::ReadScalar(const FieldInfo& field, const Json& json, FieldScalar& out,
                                  std::string& error) {
    bool ok = false;
    switch (field.kind) {
        case FieldKind::Bool:
            if (json.is_boolean()) {
                out = json.get<bool>();
                ok = true;
            }
            break;
        case FieldKind::Int:
            // The library's is_number_integer is also true for unsigned values, hence the second
            // test. Its parser stores non-negative whole numbers as unsigned and negative ones as
            // signed, so each is range-checked in its own type: 3000000000 exceeds 2147483647 and
            // is refused.
            if (json.is_number_integer() && !json.is_number_unsigned()) {
                const auto number = json.get<std::int64_t>();
                ok = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
                out = static_cast<int>(number);
            } else if (json.is_number_unsigned()) {
                const auto number = json.get<std::uint64_t>();
                ok = number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
                out = static_cast<int>(std::min<std::uint64_t>(number, std::numeric_limits<int>::max()));
            }
            // Whole numbers outside the int range get their own message. A value such as 1.5 is of
            // neither integer type and goes on to the general message at the end.
            if (!ok && (json.is_number_integer() || json.is_number_unsigned())) {
                error = "whole number out of range";
                return false;
            }
            break;
        case FieldKind::Float:
            if (float number = 0; ToFloat(json, number)) {
                out = number;
                ok = true;
            } else if (json.is_number()) {
                error = "number out of range";
                return false;
            }
            break;
        case FieldKind::String:
            if (json.is_string()) {
                out = json.get<std::string>();
                ok = true;
            } else if (json.is_object()) {
                return ReadText(json, out, error);
            }
            break;
        case FieldKind::Vec2:
            if (float numbers[2] = {}; ToFloats(json, 2, 2, numbers)) {
                out = Vec2(numbers[0], numbers[1]);
                ok = true;
            }
            break;
        case FieldKind::Vec3:
            if (float numbers[3] = {}; ToFloats(json, 3, 3, numbers)) {
                out = Vec3(numbers[0], numbers[1], numbers[2]);
                ok = true;
            }
            break;
        case FieldKind::Color:
            if (Color color; ToColor(json, color)) {
                out = color;
                // A second attempt without the 0 to 1 check tells a wrong range from a wrong form:
                // [2, 0, 0] ends here, while [1, 0] gets the general message.
                ok = true;
            } else if (float channels[4] = {}; ToFloats(json, 3, 4, channels)) {
                error = "colour channels run from 0 to 1";
                return false;
            }
            break;
        case FieldKind::Object:
        case FieldKind::Component: {
            const bool isObject = field.kind == FieldKind::Object;
            if (json.is_null()) {
                // Null is a valid, empty reference. Both arms are wrapped in FieldScalar because
                // the two Ref types differ and a conditional needs one common type.
                out = isObject ? FieldScalar(Ref<SceneObject>()) : FieldScalar(Ref<Component>());
                return true;
            }
            if (!json.is_string() || !json.get_ref<const std::string&>().starts_with("@")) {
                break;
            }
            // The view points into the string held by json and drops the leading '@', so no copy
            // of the path is made.
            const std::string_view path = std::string_view(json.get_ref<const std::string&>()).substr(1);
            std::string why;
            if (isObject) {
                if (path.find(':') != std::string_view::npos) {
                    error = "expected an object reference; \":Type\" names a component";
                    return false;
                }
                SceneObject* target = resolver_.FindObject(path, holder_, why);
                out = Ref<SceneObject>(target);
                ok = target != nullptr;
            } else {
                // A field without a componentType passes a null type to the resolver.
                Component* target = resolver_.FindComponent(
                    path, field.componentType != nullptr ? &field.componentType() : nullptr, holder_, why);
                out = Ref<Component>(target);
                ok = target != nullptr;
            }
            if (!ok) {
                error = "dangling reference \"" + json.get<std::string>() + "\": " + why;
                return false;
            }
            return true;
        }
    }
    // Values of the wrong form arrive here with ok still false; the branches that have a more
    // exact message have already returned.
    if (!ok) {
        error = "expected " + Expected(field.kind) + ", found " +
                std::string(JsonTypeName(json, JsonNumberNaming::WholeOrFraction));
    }
    return ok;
}

}  // namespace furrow
