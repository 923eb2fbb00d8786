#include "platform/scenes/scene_error.h"

namespace furrow {

const std::string& SpecSource::File() const {
    static const std::string unnamed = "(text)";
    return file ? *file : unnamed;
}

SpecSource SpecSource::Child(std::string_view key) const {
    std::string childPath = path;
    if (!childPath.empty()) {
        childPath += '.';
    }
    childPath += key;
    return SpecSource{file, std::move(childPath)};
}

SpecSource SpecSource::Item(std::size_t index) const {
    return SpecSource{file, path + "[" + std::to_string(index) + "]"};
}

SceneError SceneError::At(const SpecSource& source, std::string message) {
    return SceneError{source.File(), source.path.empty() ? std::string("(top)") : source.path,
                      std::move(message)};
}

std::string SceneError::ToString() const {
    return file + ": " + path + ": " + message;
}

}  // namespace furrow
