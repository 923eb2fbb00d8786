#pragma once

#include <string>

#include "platform/scenes/scene_description.h"

namespace furrow {

// Writes parsed scenes and prefabs back as the JSON that SceneParser reads, keeping the order of
// objects, components and fields. Writing and parsing again gives the same content, so tools can
// rewrite scenes (and the fuzz harness checks exactly that).
class SceneWriter {
public:
    static std::string WriteScene(const SceneDescription& scene);
    static std::string WritePrefab(const ObjectDescription& prefab);
    static nlohmann::ordered_json ToJson(const ObjectDescription& object);
};

}  // namespace furrow
