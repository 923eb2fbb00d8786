/*
 * Runs scene, prefab and build list files through their readers and the builder and returns the
 * errors, keeping none of the objects. Check sorts files by name and folder into CheckScene,
 * CheckPrefab or CheckBuildList, while CheckShipped starts from the build list and takes the
 * scenes it names. The methods add to an error list passed along, so one bad file does not stop
 * the others. Scenes share the prefab library held here, whereas each prefab file gets a library
 * of its own.
 */
#include "platform/scenes/scene_checker.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/scenes/build_list.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/scene_file.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {

namespace {

void Append(SceneErrors& to, const SceneErrors& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Looks for A to Z in either case: "100%" has none, "Lv 3" has.
bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Labels of shipped files that spell out a word instead of naming it by key: the word would stay
// English in every translation. Digits and signs that the code overwrites may stand as they are.
void CheckTextsAreKeyed(const std::vector<ObjectDescription>& objects, SceneErrors& errors) {
    for (const ObjectDescription& object : objects) {
        for (const ComponentDescription& component : object.components) {
            if (component.type != "TextLabel") {
                continue;
            }
            for (const FieldDescription& field : component.fields) {
                // A keyed text is a JSON object, not a string, and so passes.
                if (field.name == "text" && field.value.is_string() &&
                    HasLetter(field.value.get_ref<const std::string&>())) {
                    errors.push_back(SceneError::At(
                        field.source,
                        "a text the player reads belongs in the string table: give it a key in "
                        "strings/en.json and write {\"key\": \"...\"} here"));
                }
            }
        }
        CheckTextsAreKeyed(object.children, errors);
    }
}

}  // namespace

// `prefabs_` is set up from the member `assetsFolder_`, as the parameter has been moved from by
// then; this needs `assetsFolder_` to stay declared before `prefabs_`.
SceneChecker::SceneChecker(const TypeRegistry& types, const StringTable& strings,
                           std::filesystem::path assetsFolder, SceneLimits limits)
    : types_(types),
      strings_(strings),
      assetsFolder_(std::move(assetsFolder)),
      limits_(limits),
      prefabs_(assetsFolder_ / "prefabs", limits) {}

SceneErrors SceneChecker::CheckShipped() {
    SceneErrors errors;
    const std::filesystem::path scenes = assetsFolder_ / "scenes";
    const BuildList build = BuildList::Read(scenes / "build.json", errors);
    ++filesChecked_;
    // Scene files that the list does not name are left out here; a folder passed to Check covers
    // them.
    for (const std::string& name : build.Names()) {
        CheckScene(scenes / (name + ".json"), errors);
    }
    std::error_code error;
    if (std::filesystem::is_directory(assetsFolder_ / "prefabs", error)) {
        Append(errors, Check(assetsFolder_ / "prefabs"));
    }
    return errors;
}

SceneErrors SceneChecker::Check(const std::filesystem::path& target) {
    SceneErrors errors;
    std::error_code error;
    if (!std::filesystem::is_directory(target, error)) {
        CheckFile(target, errors);
        return errors;
    }
    std::vector<std::filesystem::path> files;
    // With an error_code, trouble while listing ends the loop instead of throwing; the files found
    // up to then are still checked.
    for (auto it = std::filesystem::recursive_directory_iterator(target, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        errors.push_back(
            SceneError{SceneFile::DisplayName(target), "(folder)", "cannot list: " + error.message()});
    }
    // Directory order is unspecified, so sorting keeps the errors in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        CheckFile(file, errors);
    }
    return errors;
}

void SceneChecker::CheckFile(const std::filesystem::path& file, SceneErrors& errors) {
    // The name is tested first, so a build.json inside a prefabs folder is still a build list.
    // Only the direct parent counts: prefabs/Cow.json is a prefab, prefabs/farm/Cow.json a scene.
    if (file.filename() == "build.json") {
        CheckBuildList(file, errors);
    } else if (file.parent_path().filename() == "prefabs") {
        CheckPrefab(file, errors);
    } else {
        CheckScene(file, errors);
    }
}

void SceneChecker::CheckScene(const std::filesystem::path& file, SceneErrors& errors) {
    ++filesChecked_;
    std::string text;
    if (!SceneFile::Read(file, limits_.maxFileBytes, text, errors)) {
        return;
    }
    SceneDescription description;
    SceneErrors parsed = SceneParser(limits_).ParseScene(text, SceneFile::DisplayName(file), description);
    if (!parsed.empty()) {
        Append(errors, parsed);
        return;
    }
    // Comes before the build, which takes the description away. It sees prefabs unexpanded, so a
    // label's words are reported for the file that writes them, not for each scene using the
    // prefab.
    CheckTextsAreKeyed(description.objects, errors);
    Append(errors, SceneBuilder(types_, strings_, prefabs_, limits_).Build(std::move(description)).errors);
}

void SceneChecker::CheckPrefab(const std::filesystem::path& file, SceneErrors& errors) {
    ++filesChecked_;
    const std::string name = file.stem().string();
    if (!SceneParser::IsValidPrefabName(name)) {
        errors.push_back(SceneError{SceneFile::DisplayName(file), "(file)",
                                    "prefab file names are letters, digits, '_' and '-'"});
        return;
    }
    // A file that cannot be read or parsed is reported once, by the build below.
    SceneErrors reportedBelow;
    // Parsed here only for the label check; the build below reads the file again through its own
    // library.
    if (std::string text; SceneFile::Read(file, limits_.maxFileBytes, text, reportedBelow)) {
        ObjectDescription prefab;
        if (SceneParser(limits_).ParsePrefab(text, SceneFile::DisplayName(file), prefab).empty()) {
            CheckTextsAreKeyed({prefab}, errors);
        }
    }
    // The prefab from this very file, even when it lies outside the assets folder.
    PrefabLibrary alone(file.parent_path(), limits_);
    SceneDescription description;
    description.source =
        DescriptionSource{std::make_shared<const std::string>(SceneFile::DisplayName(file)), ""};
    // The instance has no entries of its own, so what gets built is the prefab as its file has it.
    ObjectDescription& instance = description.objects.emplace_back();
    instance.source = description.source;
    instance.prefab = name;
    SceneErrors built = SceneBuilder(types_, strings_, alone, limits_).Build(std::move(description)).errors;
    // The lone instance's own "has errors" line adds nothing to the file's errors that follow it.
    const std::string summary = "prefab \"" + name + "\" has errors";
    // The closing quote is part of the prefix: for "Gate", a line about a nested "Gate2" stays.
    std::erase_if(built, [&](const SceneError& error) { return error.message.starts_with(summary); });
    Append(errors, built);
}

void SceneChecker::CheckBuildList(const std::filesystem::path& file, SceneErrors& errors) {
    ++filesChecked_;
    const BuildList build = BuildList::Read(file, errors);
    // Existence is all that is tested; the scenes are looked for next to the list. The index
    // counts from 0, so a missing second scene is reported at scenes[1].
    for (int i = 0; i < build.Count(); ++i) {
        std::error_code error;
        const auto scene = file.parent_path() / (*build.NameAt(i) + ".json");
        if (!std::filesystem::is_regular_file(scene, error)) {
            errors.push_back(SceneError{SceneFile::DisplayName(file), "scenes[" + std::to_string(i) + "]",
                                        "no scene file " + SceneFile::DisplayName(scene)});
        }
    }
}

}  // namespace furrow
