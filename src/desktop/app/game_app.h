#pragma once

#include <memory>
#include <string>

#include "desktop/app/launch_options.h"
#include "platform/scenes/scene_load_handle.h"

namespace furrow {

class Engine;
class FramePacer;
class GameWindow;
class InputState;

// One run of the game: the engine with its systems (input, UI touches, audio mixer, saved
// progress), the first scene, and the frame loop, either in a window with sound or headless on a
// simulated 60 Hz clock. Returns the process exit code.
class GameApp {
public:
    // Headless runs without --frames stop after this much simulated time.
    static constexpr double kHeadlessSeconds = 10;

    explicit GameApp(LaunchOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    int Run();

    // The scenes the command line may name.
    static bool KnowsScene(const std::string& name);
    // Whether the game's assets are where an installed game or a checkout keeps them.
    static bool FindsAssets();

private:
    // In a window a scene named on the command line is built in the background behind the
    // startup card; headless it is built at once.
    void SetUpEngine(bool inWindow);
    int RunHeadless();
    int RunWindowed(GameWindow& window);
    // The frame cap of --fps-cap, the stored setting or the display, with vsync to match.
    FramePacer ChoosePacer(GameWindow& window);

    LaunchOptions options_;
    std::unique_ptr<Engine> engine_;
    InputState* input_ = nullptr;
    // The first scene's load; when it fails there is no scene to play.
    SceneLoadHandle startLoad_;
};

}  // namespace furrow
