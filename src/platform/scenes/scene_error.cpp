/*
 * Keeps track of where a part of a scene stands and turns that place into an error line. A source
 * grows step by step through Child and Item, which return a new source sharing the same file name.
 * SceneError::At copies the names out, so an error does not depend on the source it was made from.
 */
#include "platform/scenes/scene_error.h"

namespace furrow {

const std::string& DescriptionSource::File() const {
    static const std::string unnamed = "(text)";
    return file ? *file : unnamed;
}

// Paths are made for every part of a file while it is read, so each is built with one allocation.
DescriptionSource DescriptionSource::Child(std::string_view key) const {
    std::string childPath;
    childPath.reserve(path.size() + 1 + key.size());
    childPath += path;
    // The top has an empty path, so its children get no leading dot: "objects" first, then
    // "objects[2].name".
    if (!childPath.empty()) {
        childPath += '.';
    }
    childPath += key;
    return DescriptionSource{file, std::move(childPath)};
}

DescriptionSource DescriptionSource::Item(std::size_t index) const {
    const std::string number = std::to_string(index);
    std::string itemPath;
    itemPath.reserve(path.size() + number.size() + 2);
    itemPath += path;
    itemPath += '[';
    itemPath += number;
    itemPath += ']';
    return DescriptionSource{file, std::move(itemPath)};
}

SceneError SceneError::At(const DescriptionSource& source, std::string message) {
    return SceneError{source.File(), source.path.empty() ? std::string("(top)") : source.path,
                      std::move(message)};
}

std::string SceneError::ToString() const {
    return file + ": " + path + ": " + message;
}

}  // namespace furrow
