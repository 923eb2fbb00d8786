/*
 * Turns parsed scenes and prefabs back into indented JSON text. ToJson builds one object and calls
 * itself for the children, while the helpers build the vectors, grids and components inside it.
 * ordered_json keeps keys in insertion order, so the order of the statements here is the order of
 * the keys in the text. Parts that are unset or empty are left out, as are grid values at their
 * defaults.
 */
#include "platform/scenes/scene_writer.h"

namespace furrow {

namespace {

using Json = nlohmann::ordered_json;

Json Numbers(Vec3 vector) {
    return Json::array({vector.x, vector.y, vector.z});
}

Json GridJson(const GridDescription& grid) {
    Json json = Json::object();
    json["prefab"] = grid.prefab;
    json["rows"] = grid.rows;
    json["columns"] = grid.columns;
    // Leaving out (1, 1) keeps the text short, but it only round-trips while a missing spacing
    // means (1, 1) to the reader. The same holds for the origin at zero below.
    if (grid.spacing != Vec2(1, 1)) {
        json["spacing"] = Json::array({grid.spacing.x, grid.spacing.y});
    }
    if (grid.origin != Vec3(0, 0, 0)) {
        json["origin"] = Numbers(grid.origin);
    }
    // With jitter the seed is written even when it is 0, so the pair stays together. Without
    // jitter a non-zero seed is still written, or it would be lost on the next save.
    if (grid.jitter != 0) {
        json["jitter"] = grid.jitter;
        json["seed"] = grid.seed;
    } else if (grid.seed != 0) {
        json["seed"] = grid.seed;
    }
    if (!grid.itemName.empty()) {
        json["itemName"] = grid.itemName;
    }
    return json;
}

Json ComponentJson(const ComponentDescription& component) {
    Json json = Json::object();
    json["type"] = component.type;
    // Tests whether the flag was given, not its value: an explicit false is written, and an unset
    // flag stays unset.
    if (component.enabled) {
        json["enabled"] = *component.enabled;
    }
    if (!component.fields.empty()) {
        Json fields = Json::object();
        for (const FieldDescription& field : component.fields) {
            fields[field.name] = field.value;
        }
        json["fields"] = std::move(fields);
    }
    return json;
}

}  // namespace

Json SceneWriter::ToJson(const ObjectDescription& object) {
    Json json = Json::object();
    if (object.name) {
        json["name"] = *object.name;
    }
    if (object.tag) {
        json["tag"] = *object.tag;
    }
    if (object.active) {
        json["active"] = *object.active;
    }
    if (object.position) {
        json["position"] = Numbers(*object.position);
    }
    if (object.rotation) {
        json["rotation"] = Numbers(*object.rotation);
    }
    if (object.scale) {
        // Three equal axes collapse to one number: (2, 2, 2) becomes 2, while (1, 2, 1) becomes
        // [1, 2, 1]. The comparison is exact, so nearly equal axes keep the array.
        const Vec3 scale = *object.scale;
        json["scale"] = scale.x == scale.y && scale.y == scale.z ? Json(scale.x) : Numbers(scale);
    }
    if (!object.prefab.empty()) {
        json["prefab"] = object.prefab;
    }
    if (object.grid) {
        json["grid"] = GridJson(*object.grid);
    }
    if (!object.components.empty()) {
        Json components = Json::array();
        for (const ComponentDescription& component : object.components) {
            components.push_back(ComponentJson(component));
        }
        json["components"] = std::move(components);
    }
    if (!object.children.empty()) {
        Json children = Json::array();
        for (const ObjectDescription& child : object.children) {
            children.push_back(ToJson(child));
        }
        json["children"] = std::move(children);
    }
    return json;
}

std::string SceneWriter::WriteScene(const SceneDescription& scene) {
    Json objects = Json::array();
    for (const ObjectDescription& object : scene.objects) {
        objects.push_back(ToJson(object));
    }
    Json root = Json::object();
    root["objects"] = std::move(objects);
    // Indents by two spaces. nlohmann's dump throws when a string is not valid UTF-8, so a caller
    // can get an exception here instead of text.
    return root.dump(2) + "\n";
}

std::string SceneWriter::WritePrefab(const ObjectDescription& prefab) {
    return ToJson(prefab).dump(2) + "\n";
}

}  // namespace furrow
