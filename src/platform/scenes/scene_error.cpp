#include "platform/scenes/scene_error.h"

namespace furrow {

const std::string& SpecSource::File() const {
    static const std::string unnamed = "(text)";
    return file ? *file : unnamed;
}

// Paths are made for every part of a file while it is read, so each is built with one allocation.
SpecSource SpecSource::Child(std::string_view key) const {
    std::string childPath;
    childPath.reserve(path.size() + 1 + key.size());
    childPath += path;
    if (!childPath.empty()) {
        childPath += '.';
    }
    childPath += key;
    return SpecSource{file, std::move(childPath)};
}

SpecSource SpecSource::Item(std::size_t index) const {
    const std::string number = std::to_string(index);
    std::string itemPath;
    itemPath.reserve(path.size() + number.size() + 2);
    itemPath += path;
    itemPath += '[';
    itemPath += number;
    itemPath += ']';
    return SpecSource{file, std::move(itemPath)};
}

SceneError SceneError::At(const SpecSource& source, std::string message) {
    return SceneError{source.File(), source.path.empty() ? std::string("(top)") : source.path,
                      std::move(message)};
}

std::string SceneError::ToString() const {
    return file + ": " + path + ": " + message;
}

}  // namespace furrow
