#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/app/launch_options.h"
#include "desktop/window/window_picture.h"
#include "platform/scenes/scene_load_handle.h"
#include "play/replay_file.h"
#include "scenario/replay_check.h"

namespace furrow {

class Engine;
class FontLibrary;
class FramePacer;
class FrameRenderer;
class GameWindow;
class InputState;
class ReplayViewer;
class ScratchFolder;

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
    // In a window the first scene (the one named on the command line, else the build's first) is
    // built in the background behind the startup card; headless it is built at once.
    void SetUpEngine(bool inWindow);
    // Drops the engine set up for a window that could not open.
    void ForgetEngine();
    int RunHeadless();
    // Reads --replay's file into replay_, or says why it cannot be played.
    ReplayVerdict ReadReplay();
    // With the engine set up for a window.
    int RunWindowed(GameWindow& window);
    // A replay asked for on a completion panel starts between frames, and its viewer goes when
    // the watch ends.
    void FollowWatchedReplay();
    // The stored value of `key` when `good` takes it; one it does not take is logged ("is
    // `range`") and left alone. Read at the start, before the first scene brings the settings in.
    std::optional<int> StoredDisplayValue(std::string_view key, bool (*good)(int), const std::string& range);
    // The stored frame cap when it is a good one.
    std::optional<int> StoredFpsCap();
    // The frame cap of --fps-cap, else `stored`, else the display, with vsync to match.
    FramePacer ChoosePacer(GameWindow& window, std::optional<int> stored);
    // The player's frame cap, 3D detail and fullscreen from the settings screen, when they changed.
    void FollowDisplaySettings(GameWindow& window, FramePacer& pacer, FrameRenderer& renderer);
    // The stored 3D detail when it is a good one.
    std::optional<int> StoredRenderScale();
    // The 3D view's scale: --render-scale, else `setting`, else what suits the renderer.
    int ChooseRenderScale(GameWindow& window, std::optional<int> setting);
    // The fonts read and the startup card painted on the CPU, while the window opens.
    void PaintCard();
    // The card put on screen through the window system, before anything is compiled for OpenGL.
    bool ShowCard(GameWindow& window);
    // The first picture is on screen: the first scene starts loading behind the card. Started
    // earlier, its parsing would take the cores from opening the window and drawing the card.
    void FirstPictureShown();

    LaunchOptions options_;
    // The scratch data folder a replay plays on; the engine (and its store) goes first.
    std::unique_ptr<ScratchFolder> replayData_;
    std::unique_ptr<Engine> engine_;
    InputState* input_ = nullptr;
    // The first scene's load; when it fails there is no scene to play.
    SceneLoadHandle startLoad_;
    // The startup card shows; the first scene is still to be loaded.
    bool loadsBehindCard_ = false;
    // The UI's fonts, read while the window opens, and the startup card painted with them at the
    // window's usual size; both go to the renderer.
    std::unique_ptr<FontLibrary> fonts_;
    std::optional<WindowPicture> cardPicture_;
    // --replay: the run to watch; its viewer, or that of a replay watched from a completion panel.
    std::optional<ReplayFile> replay_;
    std::unique_ptr<ReplayViewer> viewer_;
    // The DisplaySettings values the window last followed.
    std::optional<int> pacedCap_;
    std::optional<int> followedRenderScale_;
    bool followedFullscreen_ = false;
};

}  // namespace furrow
