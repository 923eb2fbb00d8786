// scene-check [--assets FOLDER] [FILE|FOLDER ...]
// Runs the scene loader's checks over scene, prefab and build-list files (default: every shipped
// scene and prefab) and prints each error as "file: json-path: message". The texts that scenes
// name by key come from the assets' strings/en.json, which is checked first: against every key the
// game's code asks for, and every other language file in strings/ against it. Exits 1 on any
// error, 2 on a usage error, 0 when everything is sound.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform_types.h"
#include "platform/scenes/asset_folder.h"
#include "platform/scenes/scene_checker.h"
#include "platform/text/string_table.h"
#include "platform/type_registry.h"
#include "setup/game_strings.h"
#include "setup/game_types.h"

namespace {

// English, with the problems of every language file.
furrow::StringTable CheckedStrings(const std::filesystem::path& folder, furrow::SceneErrors& errors) {
    furrow::StringTable english =
        furrow::StringTable::Load(folder, furrow::StringTable::kBaseLanguage, errors);
    const std::vector<furrow::TextKey> keys = furrow::GameTextKeys();
    const furrow::SceneErrors missing = english.Check(keys);
    errors.insert(errors.end(), missing.begin(), missing.end());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string language = entry.path().stem().string();
        if (entry.path().extension() == ".json" && language != furrow::StringTable::kBaseLanguage) {
            furrow::StringTable::Load(folder, language, errors);
        }
    }
    return english;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets;
    std::vector<std::string> targets;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            std::puts("usage: scene-check [--assets FOLDER] [FILE|FOLDER ...]");
            return 0;
        } else if (argument.starts_with("-")) {
            std::fprintf(stderr, "scene-check: unknown option %s\n", argument.c_str());
            return 2;
        } else {
            targets.push_back(argument);
        }
    }
    furrow::TypeRegistry types;
    furrow::RegisterPlatformTypes(types);
    furrow::RegisterGameTypes(types);
    const std::filesystem::path assetsFolder = furrow::AssetFolder::Locate(assets, argv[0]);
    furrow::SceneErrors errors;
    const furrow::StringTable strings = CheckedStrings(assetsFolder / "strings", errors);
    furrow::SceneChecker checker(types, strings, assetsFolder);
    if (targets.empty()) {
        errors = checker.CheckShipped();
    }
    for (const std::string& target : targets) {
        furrow::SceneErrors found = checker.Check(target);
        errors.insert(errors.end(), found.begin(), found.end());
    }
    for (const furrow::SceneError& error : errors) {
        std::printf("%s\n", error.ToString().c_str());
    }
    std::fprintf(stderr, "scene-check: %d file%s, %zu error%s\n", checker.FilesChecked(),
                 checker.FilesChecked() == 1 ? "" : "s", errors.size(), errors.size() == 1 ? "" : "s");
    return errors.empty() ? 0 : 1;
}
