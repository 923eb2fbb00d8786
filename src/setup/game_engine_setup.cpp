#include "setup/game_engine_setup.h"

#include <utility>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_folder.h"
#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/prefs/add_prefs_store.h"
#include "platform/prefs/data_folder.h"
#include "platform/replay/input_tape.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/game_services.h"
#include "platform/services/state_folder.h"
#include "platform/ui/ui_input_system.h"
#include "play/replay_watch.h"
#include "play/run_recorder.h"
#include "setup/game_strings.h"
#include "setup/game_types.h"

namespace furrow {

GameSystems SetUpGameEngine(Engine& engine, GameEngineSetup setup) {
    if (!setup.assetsFolder.empty()) {
        LoadGameStrings(engine, setup.assetsFolder, setup.language, setup.textKeys);
    }
    InputState& input = engine.AddSystem<InputState>();
    // Before the UI input: a press played back in the UI phase lands where the player's landed.
    engine.AddSystem<InputTape>(engine);
    engine.AddSystem<UiInputSystem>(engine, input);
    engine.AddSystem<DisplaySettings>();
    AudioMixer& mixer = engine.AddSystem<AudioMixer>();
    if (!setup.assetsFolder.empty()) {
        ClipFolder::AddTo(mixer, setup.assetsFolder / "sounds", engine.GetLog());
    }
    PrefsStore& prefs = AddPrefsStore(engine, setup.dataDir);
    RegisterGameTypes(engine.Types());
    // Without any home folder the ad settings and the analytics log fall back to the working
    // folder rather than nowhere; progress then plays on memory (see AddPrefsStore).
    const std::filesystem::path dataFolder = ResolveDataFolder(setup.dataDir).value_or(".");
    const std::filesystem::path stateFolder = ResolveStateFolder(setup.dataDir).value_or(".");
    AddGameServices(engine, dataFolder, stateFolder, setup.adArguments, std::move(setup.appHost));
    SceneLoader& loader = engine.AddSystem<SceneLoader>(engine, setup.assetsFolder);
    engine.AddSystem<RunRecorder>(engine, setup.keepReplays ? stateFolder / "replays" : std::filesystem::path(),
                                  setup.assetsFolder);
    engine.AddSystem<ReplayWatch>(engine);
    return GameSystems{input, prefs, loader};
}

}  // namespace furrow
