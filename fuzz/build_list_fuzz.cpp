// libFuzzer harness over build.json, the list of scenes in build order: refused with located
// errors, or read into names that each have their index.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/scenes/build_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    furrow::SceneErrors errors;
    const furrow::BuildList list = furrow::BuildList::Parse(text, "build.json", errors);
    for (const furrow::SceneError& error : errors) {
        if (error.file.empty() || error.path.empty() || error.message.empty()) {
            std::fprintf(stderr, "build list fuzz: an error without file, path or message\n");
            std::abort();
        }
    }
    for (int index = 0; index < list.Count(); ++index) {
        const int found = list.IndexOf(list.Names()[static_cast<std::size_t>(index)]);
        if (found < 0 || found > index || list.NameAt(found) == nullptr) {
            std::fprintf(stderr, "build list fuzz: scene %d cannot be found by its name\n", index);
            std::abort();
        }
    }
    return 0;
}
