#pragma once

#include <filesystem>

namespace furrow {

// A new empty folder under the system's temporary directory, removed with its contents when the
// object dies: the data folder of a run that must not touch the player's saved progress.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace furrow
