/*
 * Construction has mkdtemp choose a free name and create the folder, or throws; destruction
 * deletes the tree and ignores errors, since a destructor must not throw.
 */
#include "scenario/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace furrow {

ScratchFolder::ScratchFolder() {
    const std::string pattern = (std::filesystem::temp_directory_path() / "furrow-play-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch data folder from " + pattern);
    }
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace furrow
