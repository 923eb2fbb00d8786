#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine_system.h"
#include "platform/scenes/build_list.h"
#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_limits.h"
#include "platform/scenes/scene_load_handle.h"

namespace furrow {

class Engine;

// Loads the scenes of the build (assets/scenes/build.json) by name or build index, immediately or
// in the background. Preparing a scene (reading, parsing, checking, building its objects
// detached) runs on a worker thread for background loads; the scene comes in on the main thread
// at the end of a frame, once prepared and allowed: every object not kept across loads is
// destroyed (their routines and delayed calls end with them), the new objects come to life, and
// the active scene takes the new name. Loads come in in the order they were started, one per
// frame; a load held back holds back the ones after it. A scene with errors does not come in:
// its errors are logged, the handle reports Failed, and the current scene stays.
class SceneLoader : public EngineSystem {
public:
    SceneLoader(Engine& engine, std::filesystem::path assetsFolder, SceneLimits limits = {});
    ~SceneLoader() override;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Prepared at once, in this call; comes in at the end of the current frame (or of the next
    // Tick when called between frames).
    SceneLoadHandle LoadScene(std::string_view name);
    SceneLoadHandle LoadScene(int buildIndex);
    // Prepared in the background; comes in when prepared and allowed.
    SceneLoadHandle LoadSceneAsync(std::string_view name);
    SceneLoadHandle LoadSceneAsync(int buildIndex);
    // A scene from text under the given name (tests and tools); the name need not be in the build.
    SceneLoadHandle LoadSceneFromText(std::string name, std::string text, bool background);

    // The name of the active scene ("" before the first load).
    const std::string& ActiveSceneName() const;
    // Its position in the build, or -1.
    int ActiveSceneBuildIndex() const;
    const BuildList& Build() const { return build_; }
    // The errors of the last load that failed (and of the build list), for the screen.
    const SceneErrors& LastErrors() const { return lastErrors_; }
    PrefabLibrary& Prefabs() { return prefabs_; }
    const std::filesystem::path& AssetsFolder() const { return assetsFolder_; }

    // Tests: background loads started from now on are prepared only by RunBackground, on the
    // calling thread, so a test decides when progress moves.
    void SetManualBackground(bool manual) { manualBackground_ = manual; }
    // Prepares every waiting background load; their progress shows no more than `upTo` (below
    // 0.9 the scene cannot come in yet). Call again with a higher value to go on.
    void RunBackground(float upTo = 1.0f);

    void EndOfFrame() override;

private:
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> operation;
        // The file to read, or, when empty, `text` as given.
        std::filesystem::path file;
        std::string displayName;
        std::string text;
        bool prepareStarted = false;
        std::thread worker;
    };

    SceneLoadHandle Start(std::string_view name, bool background);
    SceneLoadHandle Start(int buildIndex, bool background);
    SceneLoadHandle Queue(std::unique_ptr<PendingLoad> load, bool background);
    SceneLoadHandle Refuse(std::string sceneName, SceneError error);
    void Prepare(PendingLoad& load);
    void Activate(SceneLoadOperation& operation, BuiltScene built);
    void Report(const SceneErrors& errors, const std::string& subject, std::string_view consequence);
    void Fail(SceneLoadOperation& operation, SceneErrors errors);

    Engine& engine_;
    std::filesystem::path assetsFolder_;
    SceneLimits limits_;
    BuildList build_;
    PrefabLibrary prefabs_;
    SceneErrors lastErrors_;
    std::deque<std::unique_ptr<PendingLoad>> pending_;
    bool manualBackground_ = false;
};

}  // namespace furrow
