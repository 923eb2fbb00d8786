/*
 * Builds the ordered list of scene names from JSON text. Read loads the file within a size limit
 * and hands the text to Parse, which checks the outer shape first and then each entry. A broken
 * shape gives an empty list, while a bad entry is reported and left out, so a caller has to look
 * at the errors as well as the list.
 */
#include "platform/scenes/build_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/scenes/scene_file.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {

namespace {
constexpr std::size_t kMaxBuildListBytes = 1u << 20;
}

BuildList BuildList::Read(const std::filesystem::path& file, SceneErrors& errors) {
    std::string text;
    if (!SceneFile::Read(file, kMaxBuildListBytes, text, errors)) {
        return {};
    }
    return Parse(text, SceneFile::DisplayName(file), errors);
}

BuildList BuildList::Parse(std::string_view text, const std::string& file, SceneErrors& errors) {
    // With exceptions off, malformed text comes back as a discarded value, which has to be tested
    // before the root is used.
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        errors.push_back(SceneError{file, "(file)", "malformed JSON"});
        return {};
    }
    auto scenes = root.is_object() ? root.find("scenes") : root.end();
    if (!root.is_object() || scenes == root.end() || !scenes->is_array()) {
        errors.push_back(
            SceneError{file, "scenes", "expected \"scenes\": a list of scene names in build order"});
        return {};
    }
    BuildList list;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& name = (*scenes)[i];
        const std::string path = "scenes[" + std::to_string(i) + "]";
        if (!name.is_string() || !SceneParser::IsValidPrefabName(name.get<std::string>())) {
            errors.push_back(SceneError{file, path, "expected a scene name of letters, digits, '_' and '-'"});
        } else if (list.IndexOf(name.get<std::string>()) >= 0) {
            errors.push_back(SceneError{file, path, "\"" + name.get<std::string>() + "\" is listed twice"});
        } else {
            // A rejected entry takes no index, so later names move up: if the second of three
            // entries is bad, the third gets index 1.
            list.names_.push_back(name.get<std::string>());
        }
    }
    return list;
}

int BuildList::IndexOf(std::string_view name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

const std::string* BuildList::NameAt(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return &names_[static_cast<std::size_t>(index)];
}

}  // namespace furrow
