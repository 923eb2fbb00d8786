#pragma once

#include <memory>
#include <string>
#include <vector>

namespace furrow {

// Where a part of a scene came from: the file (shared by every part of it) and the JSON path
// inside it ("objects[2].components[0].fields.pausePanel"); for malformed text the path is a
// position instead ("line 3, column 14").
struct DescriptionSource {
    std::shared_ptr<const std::string> file;
    std::string path;

    const std::string& File() const;
    DescriptionSource Child(std::string_view key) const;
    DescriptionSource Item(std::size_t index) const;
};

// One content error: what was found, where, and what was expected.
struct SceneError {
    std::string file;
    std::string path;
    std::string message;

    static SceneError At(const DescriptionSource& source, std::string message);
    // "file: json-path: message"
    std::string ToString() const;
};

using SceneErrors = std::vector<SceneError>;

}  // namespace furrow
