#pragma once

#include <filesystem>
#include <string_view>

namespace furrow::test {

// A fresh folder under the system's temporary directory, removed with everything in it (whatever
// the tests did to its permissions) when the object dies.
class TempFolder {
public:
    explicit TempFolder(std::string_view label = "furrow");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace furrow::test
