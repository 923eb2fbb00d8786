// libFuzzer harness over the scene parser, writer and validator, with the game's types. Every input must
// either be refused with located errors, or parse, write and parse again to the same content and then go
// through the full build (prefabs, grids, fields, references) without a crash or sanitizer report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/platform_types.h"
#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/scene_parser.h"
#include "platform/scenes/scene_writer.h"
#include "platform/text/string_table.h"
#include "platform/type_registry.h"
#include "setup/game_types.h"

namespace {

using namespace furrow;

struct Harness {
    // As large as the shipped scenes (over 512 KB) and as many objects.
    SceneLimits limits{.maxFileBytes = 1u << 20, .maxObjects = 20000};
    TypeRegistry types;
    // Keyed texts find "home.play" and nothing else.
    StringTable strings;
    PrefabLibrary prefabs{{}, limits};

    Harness() {
        RegisterPlatformTypes(types);
        // The game's components too, so that fields of every shipped type go through the builder.
        RegisterGameTypes(types);
        SceneErrors problems;
        strings = StringTable::FromText(R"({"home.play": "PLAY"})", "strings/en.json", problems);
        prefabs.Add("wheat",
                    R"({"name": "wheat", "tag": "Wheat", "components": [{"type": "MeshRenderer"}]})");
        prefabs.Add("tractor", R"({"name": "Tractor", "children": [{"name": "Cab"}, {"prefab": "wheat"}],
            "components": [{"type": "Light", "fields": {"intensity": 2}}]})");
        prefabs.Add("loop", R"({"name": "loop", "children": [{"prefab": "loop"}]})");
    }
};

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "scene fuzz: %s\n--- input ---\n%.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

void CheckLocated(const SceneErrors& errors, std::string_view text) {
    for (const SceneError& error : errors) {
        if (error.file.empty() || error.path.empty() || error.message.empty()) {
            Fail("an error without file, path or message", text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SceneParser parser(harness.limits);

    SceneDescription first;
    const SceneErrors errors = parser.ParseScene(text, "fuzz.json", first);
    CheckLocated(errors, text);
    if (!errors.empty()) {
        return 0;
    }
    const std::string written = SceneWriter::WriteScene(first);
    SceneDescription second;
    const SceneErrors again = parser.ParseScene(written, "rewritten.json", second);
    if (!again.empty()) {
        Fail(("the written scene does not parse: " + again.front().ToString()).c_str(), text);
    }
    if (!SameContent(first, second)) {
        Fail("the written scene parses to different content", text);
    }
    const BuiltScene built =
        SceneBuilder(harness.types, harness.strings, harness.prefabs, harness.limits).Build(first);
    CheckLocated(built.errors, text);
    return 0;
}
