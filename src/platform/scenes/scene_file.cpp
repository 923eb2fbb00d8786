/*
 * Loads a whole file into memory under a size limit and turns a failure into one error with the
 * file's display name. Read asks for the size before it opens the file, so one that is too large
 * is refused without being loaded.
 */
#include "platform/scenes/scene_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace furrow {

bool SceneFile::Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                     SceneErrors& errors) {
    const std::string name = DisplayName(file);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        errors.push_back(SceneError{name, "(file)", "cannot read: " + error.message()});
        return false;
    }
    if (size > maxBytes) {
        errors.push_back(SceneError{
            name, "(file)",
            "file is " + std::to_string(size) + " bytes; the limit is " + std::to_string(maxBytes)});
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(SceneError{name, "(file)", "cannot open for reading"});
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is tested again because the file may have grown since it was first asked for. On
    // this failure text keeps what was read.
    if (in.bad() || text.size() > maxBytes) {
        errors.push_back(SceneError{name, "(file)", "cannot read the whole file"});
        return false;
    }
    return true;
}

std::string SceneFile::DisplayName(const std::filesystem::path& file) {
    return file.generic_string();
}

}  // namespace furrow
