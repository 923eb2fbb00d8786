#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/scene_error.h"

namespace furrow {

// The scenes of the game in build order (assets/scenes/build.json: {"scenes": ["Startup", ...]}).
// Index 0 is the start-up scene. Each name is the file NAME.json next to the list.
class BuildList {
public:
    BuildList() = default;
    explicit BuildList(std::vector<std::string> names) : names_(std::move(names)) {}

    // Adds an error per problem and keeps the valid names.
    static BuildList Read(const std::filesystem::path& file, SceneErrors& errors);
    static BuildList Parse(std::string_view text, const std::string& file, SceneErrors& errors);

    int Count() const { return static_cast<int>(names_.size()); }
    // -1 when the scene is not in the build.
    int IndexOf(std::string_view name) const;
    // nullptr when the index is outside the build.
    const std::string* NameAt(int index) const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace furrow
