#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/app_host.h"
#include "platform/text/text_key.h"

namespace furrow {

class Engine;
class InputState;
class PrefsStore;
class SceneLoader;

// What differs between the runs of the game: the window, the headless game and the scenario
// harness all set their engine up through SetUpGameEngine with their own folders and host.
struct GameEngineSetup {
    // The --data-dir option: progress, ad-network settings and the analytics log all live there.
    // nullopt: the player's XDG folders.
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path assetsFolder;
    // The language of the texts, a file assetsFolder/strings/<language>.json; empty: English.
    std::string language;
    // Keys the caller's own code asks the string table for, checked with the game's.
    std::span<const TextKey> textKeys;
    // The --ads* options, applied over ad-network.json.
    std::vector<std::string> adArguments;
    std::unique_ptr<AppHost> appHost;
    // Played levels go to the replay shelf in the state folder; off, they are recorded and kept
    // in memory only (RunRecorder::LastRun).
    bool keepReplays = true;
};

// The systems a caller drives or inspects directly; the engine owns them.
struct GameSystems {
    InputState& input;
    PrefsStore& prefs;
    SceneLoader& loader;
};

// Loads the texts (see LoadGameStrings), then adds, in this order: input and UI touch routing, the
// display settings, the audio mixer with the sound files of `assetsFolder`/sounds, the prefs store
// (on memory when no folder can be found), every game component type, the services (app, ads,
// analytics) and the scene loader on `assetsFolder`. Loads no scene.
GameSystems SetUpGameEngine(Engine& engine, GameEngineSetup setup);

}  // namespace furrow
