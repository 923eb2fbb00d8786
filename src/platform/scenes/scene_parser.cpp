/*
 * Turns the text of a scene or prefab into description structs and gathers content errors on the
 * way. ParseScene and ParsePrefab reset the output and call ParseJson, which refuses text that is
 * too large, too deep or malformed with a single error. Only when that succeeds does a
 * DescriptionReader walk the document, down through objects, components, fields and children,
 * adding errors with their JSON paths. The walk goes on past a bad value, so the output may be
 * half filled, and a caller must look at the returned errors before using it.
 */
#include "platform/scenes/scene_parser.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "platform/scenes/json_text_scanner.h"
#include "platform/scenes/json_type_name.h"

namespace furrow {

namespace {

using Json = nlohmann::ordered_json;

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket nested deeper than `maxDepth`, or npos. Strings are skipped
// with their escapes; the text need not be valid JSON.
std::size_t FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a maxDepth of 2, "[[" passes and "[[[" returns offset 2, the third bracket.
            if (++depth > maxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string Found(const Json& value) {
    return std::string(", found ") + std::string(JsonTypeName(value, JsonNumberNaming::Plain));
}

// Walks one file's JSON into descriptions, collecting every error.
class DescriptionReader {
public:
    DescriptionReader(const SceneLimits& limits, SceneErrors& errors) : limits_(limits), errors_(errors) {}

    // The root is not const because field values are moved out of it. An empty "objects" list is
    // accepted, but a missing one is an error.
    void ReadScene(Json& root, const DescriptionSource& source, SceneDescription& out) {
        out.source = source;
        if (!ExpectObject(root, source) || !CheckKeys(root, source, {"objects"})) {
            return;
        }
        auto objects = root.find("objects");
        if (objects == root.end()) {
            Error(source, "missing \"objects\" (the list of the scene's top objects)");
            return;
        }
        ReadObjectList(*objects, source.Child("objects"), out.objects);
    }

    // Reads a scene's objects, their children and the root of a prefab file alike. An unknown key
    // ends the reading of this object, so faults in its values or children show up only once that
    // key is gone.
    void ReadObject(Json& json, const DescriptionSource& source, ObjectDescription& out) {
        out.source = source;
        if (!ExpectObject(json, source) ||
            !CheckKeys(json, source,
                       {"name", "tag", "active", "position", "rotation", "scale", "prefab", "grid",
                        "components", "children"})) {
            return;
        }
        for (const auto& [key, value] : json.items()) {
            const DescriptionSource at = source.Child(key);
            if (key == "name") {
                if (std::string name; ReadString(value, at, name)) {
                    if (SceneParser::IsValidObjectName(name)) {
                        out.name = std::move(name);
                    } else {
                        Error(at, "object names must not be empty or hold '/' or ':' (they are path steps)");
                    }
                }
            } else if (key == "tag") {
                if (std::string tag; ReadString(value, at, tag)) {
                    out.tag = std::move(tag);
                }
            } else if (key == "active") {
                if (value.is_boolean()) {
                    out.active = value.get<bool>();
                } else {
                    Error(at, "expected true or false" + Found(value));
                }
            } else if (key == "position" || key == "rotation") {
                // Read into a local first, so a bad vector leaves the optional unset.
                if (Vec3 vector; ReadVec3(value, at, vector)) {
                    (key == "position" ? out.position : out.rotation) = vector;
                }
            } else if (key == "scale") {
                // A plain number is accepted as a uniform scale; anything else must be a list of
                // three.
                if (value.is_number()) {
                    if (float uniform = 0; ReadFloat(value, at, uniform)) {
                        out.scale = Vec3(uniform);
                    }
                } else if (Vec3 vector; ReadVec3(value, at, vector)) {
                    out.scale = vector;
                }
            } else if (key == "prefab") {
                ReadPrefabName(value, at, out.prefab);
            } else if (key == "grid") {
                // Created before it is read, so a faulty grid still counts in the check against
                // "prefab" below.
                out.grid.emplace();
                ReadGrid(value, at, *out.grid);
            } else if (key == "components") {
                ReadComponents(value, at, out.components);
            } else if (key == "children") {
                ReadObjectList(value, at, out.children);
            }
        }
        // A refused prefab name has left out.prefab empty, so this adds no second error for it.
        if (!out.prefab.empty() && out.grid) {
            Error(source, "an object is either a prefab instance or a grid, not both");
        }
        // Asks the JSON and not out, since a name that is present but invalid has its own error
        // already. A prefab instance may leave the name out; an object holding a grid may not.
        if (!json.contains("prefab") && !json.contains("name")) {
            Error(source, "missing \"name\"");
        }
    }

private:
    void Error(const DescriptionSource& source, std::string message) {
        errors_.push_back(SceneError::At(source, std::move(message)));
    }

    bool ExpectObject(const Json& json, const DescriptionSource& source) {
        if (!json.is_object()) {
            Error(source, "expected an object" + Found(json));
            return false;
        }
        return true;
    }

    // Reports each unknown key together with the allowed ones, rather than stopping at the first.
    // The callers run ExpectObject first and skip this call when it fails, so json is an object
    // here.
    bool CheckKeys(const Json& json, const DescriptionSource& source,
                   std::initializer_list<std::string_view> allowed) {
        bool ok = true;
        for (const auto& [key, value] : json.items()) {
            bool known = false;
            for (std::string_view name : allowed) {
                known = known || key == name;
            }
            if (!known) {
                std::string expected;
                for (std::string_view name : allowed) {
                    expected += (expected.empty() ? "" : ", ") + std::string(name);
                }
                Error(source.Child(key), "unknown key \"" + key + "\" (expected " + expected + ")");
                ok = false;
            }
        }
        return ok;
    }

    // Leaves out alone on failure, as ReadFloat and ReadInt do, so the caller's default stays in
    // place.
    bool ReadString(const Json& value, const DescriptionSource& source, std::string& out) {
        if (!value.is_string()) {
            Error(source, "expected a string" + Found(value));
            return false;
        }
        out = value.get<std::string>();
        return true;
    }

    bool ReadFloat(const Json& value, const DescriptionSource& source, float& out) {
        if (!value.is_number()) {
            Error(source, "expected a number" + Found(value));
            return false;
        }
        const double number = value.get<double>();
        // The range is tested as a double because converting one too large for a float is
        // undefined. The largest float is about 3.4e38, so 1e39 is refused.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            Error(source, "number out of range");
            return false;
        }
        out = static_cast<float>(number);
        return true;
    }

    // Accepts low to high, both included. For rows from 1 to 1000, 1000 passes, 0 and 1001 are
    // refused, and 2.0 is refused as well because the library stores it as floating point. An
    // unsigned value always meets a low bound of 0 or less, and casting a negative bound to
    // unsigned would turn it into a huge one, so that comparison is skipped.
    bool ReadInt(const Json& value, const DescriptionSource& source, long long low, long long high,
                 long long& out) {
        const bool integral = value.is_number_integer() || value.is_number_unsigned();
        if (!integral) {
            Error(source, "expected a whole number" + Found(value));
            return false;
        }
        // Unsigned numbers may exceed long long; compare them as unsigned, against both bounds.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<unsigned long long>() <= static_cast<unsigned long long>(high) &&
                      (low <= 0 || value.get<unsigned long long>() >= static_cast<unsigned long long>(low))
                : value.get<long long>() >= low && value.get<long long>() <= high;
        if (!fits) {
            Error(source,
                  "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
            return false;
        }
        out = value.get<long long>();
        return true;
    }

    // N comes from the array passed in, so the list's length is checked against the caller's
    // storage. The text in what is the expected shape as the message shows it.
    template <int N>
    bool ReadNumbers(const Json& value, const DescriptionSource& source, float (&out)[N], const char* what) {
        if (!value.is_array() || value.size() != N) {
            Error(source, std::string("expected ") + what + Found(value) +
                              (value.is_array() ? " of " + std::to_string(value.size()) : std::string()));
            return false;
        }
        bool ok = true;
        for (int i = 0; i < N; ++i) {
            // The read stands before "&& ok" so that it runs after an earlier failure too: ["a",
            // 1, "b"] gives errors for both [0] and [2].
            ok = ReadFloat(value[static_cast<std::size_t>(i)], source.Item(static_cast<std::size_t>(i)),
                           out[i]) &&
                 ok;
        }
        return ok;
    }

    bool ReadVec3(const Json& value, const DescriptionSource& source, Vec3& out) {
        // Goes through a local array, as ReadNumbers may fill part of it before failing; out
        // changes only when all three numbers are good.
        float numbers[3] = {};
        if (!ReadNumbers(value, source, numbers, "[x, y, z]")) {
            return false;
        }
        out = Vec3(numbers[0], numbers[1], numbers[2]);
        return true;
    }

    void ReadPrefabName(const Json& value, const DescriptionSource& source, std::string& out) {
        if (std::string name; ReadString(value, source, name)) {
            if (SceneParser::IsValidPrefabName(name)) {
                out = std::move(name);
            } else {
                Error(source,
                      "prefab names are letters, digits, '_' and '-' (the file assets/prefabs/NAME.json)");
            }
        }
    }

    void ReadGrid(const Json& json, const DescriptionSource& source, GridDescription& out) {
        out.source = source;
        if (!ExpectObject(json, source) ||
            !CheckKeys(json, source,
                       {"prefab", "rows", "columns", "spacing", "origin", "jitter", "seed", "itemName"})) {
            return;
        }
        // Missing keys are reported without stopping, so faults in the keys that are present are
        // found in the same pass.
        for (const char* required : {"prefab", "rows", "columns"}) {
            if (!json.contains(required)) {
                Error(source, std::string("missing \"") + required + "\"");
            }
        }
        for (const auto& [key, value] : json.items()) {
            const DescriptionSource at = source.Child(key);
            long long number = 0;
            if (key == "prefab") {
                ReadPrefabName(value, at, out.prefab);
            } else if (key == "rows" || key == "columns") {
                if (ReadInt(value, at, 1, limits_.maxGridSide, number)) {
                    (key == "rows" ? out.rows : out.columns) = static_cast<int>(number);
                }
            } else if (key == "spacing") {
                if (float numbers[2] = {}; ReadNumbers(value, at, numbers, "[x, z]")) {
                    out.spacing = Vec2(numbers[0], numbers[1]);
                }
            } else if (key == "origin") {
                ReadVec3(value, at, out.origin);
            } else if (key == "jitter") {
                if (ReadFloat(value, at, out.jitter) && out.jitter < 0) {
                    Error(at, "expected a distance of 0 or more");
                }
            } else if (key == "seed") {
                // The bounds are 0 to 4294967295, the full range of the seed's 32 bits, so the
                // cast below loses nothing.
                if (ReadInt(value, at, 0, std::numeric_limits<std::uint32_t>::max(), number)) {
                    out.seed = static_cast<std::uint32_t>(number);
                }
            } else if (key == "itemName") {
                // An empty "itemName" is refused when written out, although the empty default
                // stands for the prefab's own name.
                if (ReadString(value, at, out.itemName) && !SceneParser::IsValidObjectName(out.itemName)) {
                    Error(at, "object names must not be empty or hold '/' or ':' (they are path steps)");
                }
            }
        }
    }

    void ReadComponents(Json& json, const DescriptionSource& source, std::vector<ComponentDescription>& out) {
        if (!json.is_array()) {
            Error(source, "expected a list of components" + Found(json));
            return;
        }
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            const DescriptionSource at = source.Item(i);
            Json& item = json[i];
            // Added before its checks, so a faulty component still holds its place and its index
            // in out matches the one in its path.
            ComponentDescription& component = out.emplace_back();
            component.source = at;
            if (!ExpectObject(item, at) || !CheckKeys(item, at, {"type", "enabled", "fields"})) {
                continue;
            }
            if (auto type = item.find("type"); type == item.end()) {
                Error(at, "missing \"type\" (the component type's name)");
            } else {
                // Any string passes, even one that names no component type; this reader has no
                // list of types to check it against.
                ReadString(*type, at.Child("type"), component.type);
            }
            if (auto enabled = item.find("enabled"); enabled != item.end()) {
                if (enabled->is_boolean()) {
                    component.enabled = enabled->get<bool>();
                } else {
                    Error(at.Child("enabled"), "expected true or false" + Found(*enabled));
                }
            }
            if (auto fields = item.find("fields"); fields != item.end()) {
                ReadFields(*fields, at.Child("fields"), component.fields);
            }
        }
    }

    void ReadFields(Json& json, const DescriptionSource& source, std::vector<FieldDescription>& out) {
        // There is no CheckKeys here: field names depend on the component type, so any key is
        // taken as it stands.
        if (!ExpectObject(json, source)) {
            return;
        }
        out.reserve(json.size());
        // Field values move out of the document, which is dropped after reading.
        for (auto field = json.begin(); field != json.end(); ++field) {
            out.push_back(FieldDescription{source.Child(field.key()), field.key(), std::move(field.value())});
        }
    }

    void ReadObjectList(Json& json, const DescriptionSource& source, std::vector<ObjectDescription>& out) {
        if (!json.is_array()) {
            Error(source, "expected a list of objects" + Found(json));
            return;
        }
        // The slots exist before the first one is read, so out[i] does not move while ReadObject
        // fills it and its children. The recursion between the two methods is bounded by the depth
        // check in ParseJson.
        out.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadObject(json[i], source.Item(i), out[i]);
        }
    }

    const SceneLimits& limits_;
    SceneErrors& errors_;
};

}  // namespace

// Spaces and other characters pass: "Barn 2" is valid, "Barn/2" is not.
bool SceneParser::IsValidObjectName(std::string_view name) {
    return !name.empty() && name.find_first_of("/:") == std::string_view::npos;
}

// Takes 1 to 64 ASCII letters, digits, '_' and '-'. With no dot or slash allowed, a name cannot
// carry a folder or an extension of its own: "barn_2" passes, "../barn" and "barn.json" do not.
bool SceneParser::IsValidPrefabName(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// Returns true with the document in out, or false with one error added. The size and depth scans
// come first, so the library is not given text beyond those limits. The search for repeated keys
// comes last and so runs on text that has already parsed.
bool SceneParser::ParseJson(std::string_view text, const DescriptionSource& source, Json& out,
                            SceneErrors& errors) const {
    // SceneFile::Read applies the same limit, but text given to LoadSceneFromText arrives here
    // without passing through it.
    if (text.size() > limits_.maxFileBytes) {
        errors.push_back(SceneError::At(source, "file is " + std::to_string(text.size()) +
                                                    " bytes; the limit is " +
                                                    std::to_string(limits_.maxFileBytes)));
        return false;
    }
    if (std::size_t deep = FindTooDeep(text, limits_.maxDepth); deep != std::string_view::npos) {
        errors.push_back(SceneError{source.File(), LineAndColumn(text, deep),
                                    "nested deeper than " + std::to_string(limits_.maxDepth) + " levels"});
        return false;
    }
    // The JSON library takes a NUL byte for the end of the text and would ignore the rest.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        errors.push_back(SceneError{source.File(), LineAndColumn(text, nul), "malformed JSON: a NUL byte"});
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        std::string detail = error.what();
        // Drops the library's own prefix, which ends at the first ": ", because the position is
        // given separately in the error's path.
        if (std::size_t colon = detail.find(": "); colon != std::string::npos) {
            detail = detail.substr(colon + 2);
        }
        // The library counts bytes from 1, so byte 5 is offset 4; the test keeps a 0 from wrapping
        // around to a huge offset.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        errors.push_back(SceneError{source.File(), LineAndColumn(text, offset), "malformed JSON: " + detail});
        return false;
    } catch (const Json::out_of_range&) {
        // The library throws this, without a position, for numbers beyond the range of a double.
        const std::optional<JsonTextScanner::Finding> huge = JsonTextScanner::FirstHugeNumber(text);
        // Without a finding the error falls back to "(file)" and leaves the number out.
        errors.push_back(SceneError{
            source.File(), huge ? LineAndColumn(text, huge->offset) : "(file)",
            "malformed JSON: the number " + (huge ? huge->text + " " : std::string()) + "is too large"});
        return false;
    }
    // The library keeps the last of repeated keys without a word; in a scene that hides a mistake.
    if (const std::optional<JsonTextScanner::Finding> twice = JsonTextScanner::FirstDuplicateKey(text)) {
        errors.push_back(SceneError{source.File(), LineAndColumn(text, twice->offset),
                                    "malformed JSON: duplicate key \"" + twice->text + "\" (first at " +
                                        LineAndColumn(text, twice->firstOffset) + ")"});
        return false;
    }
    return true;
}

SceneErrors SceneParser::ParseScene(std::string_view text, const std::string& file,
                                    SceneDescription& out) const {
    SceneErrors errors;
    // One shared string holds the file name for the sources derived from this one, so they stay
    // valid after the call.
    const DescriptionSource source{std::make_shared<const std::string>(file), ""};
    out = SceneDescription{source, {}};
    Json root;
    if (ParseJson(text, source, root, errors)) {
        DescriptionReader(limits_, errors).ReadScene(root, source, out);
    }
    return errors;
}

SceneErrors SceneParser::ParsePrefab(std::string_view text, const std::string& file,
                                     ObjectDescription& out) const {
    SceneErrors errors;
    const DescriptionSource source{std::make_shared<const std::string>(file), ""};
    out = ObjectDescription{};
    // Set here as well as in ReadObject, so out names its file even when the JSON cannot be
    // parsed.
    out.source = source;
    Json root;
    if (ParseJson(text, source, root, errors)) {
        // The root of a prefab file is itself one object, so it needs a "name" unless it is an
        // instance of another prefab.
        DescriptionReader(limits_, errors).ReadObject(root, source, out);
    }
    return errors;
}

}  // namespace furrow
