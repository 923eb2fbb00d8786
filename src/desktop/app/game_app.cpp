/*
 * Runs the game from its launch options to its exit code. Run reads a replay first if one is
 * named, then sets up the engine on a second thread while the window opens, and falls back to the
 * headless loop when there is no display. In a window, each pass of the loop waits for its start
 * time, handles events, advances the engine or the replay viewer, follows changed settings and
 * draws. The first scene is loaded once a picture is on screen, so setup, card and loop hand over
 * through loadsBehindCard_ and startLoad_. The setup thread and the main thread share the members,
 * so the engine may be touched after the setup's future has been collected.
 */
#include "desktop/app/game_app.h"

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include "desktop/app/desktop_texts.h"
#include "desktop/app/frame_pacer.h"
#include "desktop/app/start_failure_screen.h"
#include "desktop/app/startup_card.h"
#include "desktop/app/system_language.h"
#include "desktop/audio/audio_output.h"
#include "desktop/demo/demo_drive_controls.h"
#include "desktop/demo/demo_farm.h"
#include "desktop/input/sdl_input.h"
#include "desktop/render/frame_capture.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/ui/flat_ui_painter.h"
#include "desktop/ui/font_library.h"
#include "desktop/replay/replay_viewer.h"
#include "desktop/window/game_window.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/manual_clock.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/real_clock.h"
#include "platform/replay/replay_format_error.h"
#include "platform/scenes/asset_folder.h"
#include "platform/scenes/build_list.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/app.h"
#include "platform/services/system_app_host.h"
#include "play/content_digest.h"
#include "play/replay_watch.h"
#include "progress/prefs_keys.h"
#include "scenario/replay_check.h"
#include "scenario/scratch_folder.h"
#include "setup/game_engine_setup.h"

namespace furrow {

namespace {

void PrintLine(LogLevel, std::string_view text) {
    // A string_view need not end in a null character, so the length goes along as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

// The link /proc/self/exe names the running program, so the search does not depend on the working
// directory. The error_code overload leaves the path empty instead of throwing when the link
// cannot be read.
std::filesystem::path ShippedAssets() {
    std::error_code noLink;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", noLink);
    return AssetFolder::Locate("", executable);
}

// Sleeps rather than spins. An idle wait ends at once when input arrives, so a still menu answers
// a click without delay.
void WaitForNextFrame(double seconds, bool idle) {
    if (seconds <= 0) {
        return;
    }
    if (idle) {
        // Rounded up to whole milliseconds: 0.4 ms becomes 1, where cutting it to 0 would make the
        // loop spin. The null event pointer leaves the event in the queue for the loop's
        // SDL_PollEvent.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

// A scene that came in leaves the parsed files and the objects of the last one freed but held by
// the allocator, the loader's worker thread's share in a heap of its own: give them back.
void ReturnFreedMemoryAfterLoads(const SceneLoader& loader, std::string& lastScene) {
    // Scenes are told apart by name, so loading the same scene again does not trim. The caller
    // keeps lastScene from frame to frame; it starts out empty, so the first named scene counts as
    // a change.
    if (loader.ActiveSceneName() != lastScene) {
        lastScene = loader.ActiveSceneName();
        malloc_trim(0);
    }
}

// A level in play: the game clock runs a world with bodies in it. Its frames are all drawn, at the
// cap, even in a moment when nothing happens to move, so that motion never waits for an idle frame.
bool WorldRuns(Engine& engine) {
    // With the time scale at 0 this is false even when bodies exist, so a paused level is drawn
    // through RenderIfChanged and may go idle.
    return engine.GetTime().timeScale > 0 && engine.System<PhysicsWorld>().BodyCount() > 0;
}

// Reads the build list from disk at each call and drops the errors it collects; the answer is just
// whether the name has an index.
bool IsBuildScene(const std::string& name) {
    SceneErrors errors;
    return BuildList::Read(ShippedAssets() / "scenes/build.json", errors).IndexOf(name) >= 0;
}

}  // namespace

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

// Defined here rather than in the header, because the unique_ptr members need the complete types
// that the header merely declares.
GameApp::~GameApp() = default;

bool GameApp::FindsAssets() {
    return AssetFolder::Holds(ShippedAssets());
}

// An empty name stands for the first scene. The demo farm is built in code and has a name of its
// own, so it is accepted before the build list is read.
bool GameApp::KnowsScene(const std::string& name) {
    return name.empty() || name == DemoFarm::kSceneName || IsBuildScene(name);
}

// For a window this runs on the thread that Run starts, at the same time as the window opens, so
// it must not use the window or its GL context. The branches differ in what they leave behind: a
// started viewer for a replay, a card with the load still to come in a window, a running load when
// headless, or a finished demo farm.
void GameApp::SetUpEngine(bool inWindow) {
    engine_ = std::make_unique<Engine>();
    engine_->GetLog().SetSink(PrintLine);
    GameEngineSetup setup;
    if (!options_.dataDir.empty()) {
        setup.dataDir = options_.dataDir;
    }
    setup.assetsFolder = ShippedAssets();
    setup.language = options_.language.empty()
                         ? SystemLanguage::Find(ShippedAssets() / "strings", std::getenv)
                         : options_.language;
    setup.textKeys = DesktopTexts::all;
    setup.adArguments = options_.adArguments;
    setup.appHost = std::make_unique<SystemAppHost>();
    // Comes after the options have been copied into the setup, so that the scratch folder replaces
    // a folder given on the command line and the ad switch is added behind the player's own ad
    // arguments.
    if (replay_) {
        // A replay pays, stores and unlocks as its run did: on a store of its own, without ads.
        replayData_ = std::make_unique<ScratchFolder>();
        setup.dataDir = replayData_->Path();
        setup.adArguments.push_back("--ads=off");
        setup.keepReplays = false;
    }
    GameSystems systems = SetUpGameEngine(*engine_, std::move(setup));
    // A plain pointer without ownership; ForgetEngine clears it together with the engine.
    input_ = &systems.input;
    SceneLoader& loader = systems.loader;
    if (replay_) {
        // The replay decides what is played, so the return skips the level and scene options
        // below.
        viewer_ = std::make_unique<ReplayViewer>(*engine_, *replay_);
        viewer_->Start();
        return;
    }
    // The level numbers are static values, set before a load is started below or, behind the card,
    // in FirstPictureShown.
    if (options_.level) {
        if (options_.scene == "ParkingMode") {
            LevelParkingManager::levelNumber = *options_.level;
        } else {
            LevelManager::levelNumber = *options_.level;
        }
    }
    if (options_.scene != DemoFarm::kSceneName) {
        if (inWindow) {
            // Built on the loader's worker once the window shows the card (FirstPictureShown).
            StartupCard::Build(engine_->GetScene());
            // Tells FirstPictureShown to start the load. A replay, the demo farm and a headless
            // run leave it false, as they have nothing to load at that point.
            loadsBehindCard_ = true;
            PaintCard();
        } else if (options_.scene.empty()) {
            // Index 0 is the first scene of the build list. The handle is kept because RunHeadless
            // asks it after each tick whether the load failed.
            startLoad_ = loader.LoadScene(0);
        } else {
            startLoad_ = loader.LoadScene(options_.scene);
        }
        return;
    }
    DemoFarmSettings farm;
    // Without a seed the demo farm uses 1, so it is built from the same seed from run to run.
    farm.seed = options_.seed.value_or(1);
    DemoFarm::Build(engine_->GetScene(), farm);
    DemoDriveControls::Add(*engine_, ShippedAssets());
}

// Returns 1 for a replay that cannot be read or does not reproduce; otherwise the code comes from
// the loop that ran.
int GameApp::Run() {
    if (!options_.replay.empty()) {
        const ReplayVerdict unreadable = ReadReplay();
        // Success shows in replay_ being set; the verdict's message is used when it is not.
        if (!replay_) {
            std::fprintf(stderr, "furrow: %s\n", unreadable.message.c_str());
            return 1;
        }
    }
    // Until get() returns, the main thread reads nothing but options_, which the setup does not
    // change. get() also passes on an exception thrown during setup.
    if (!options_.headless) {
        // Opening the window loads the GL driver, the longest step of a start; meanwhile the
        // engine, the saved progress and the first scene are set up on another core.
        std::future<void> setUp = std::async(std::launch::async, [this] { SetUpEngine(true); });
        std::optional<GameWindow> window;
        try {
            WindowSettings settings;
            settings.fullscreen = options_.fullscreen;
            window.emplace(settings);
        } catch (const std::runtime_error& error) {
            // The setup thread may still be writing the members that ForgetEngine drops, so it has
            // to end first. What it built was meant for a window, with the card in place of a
            // loaded scene; RunHeadless sets up a new engine.
            setUp.get();
            ForgetEngine();
            std::fprintf(stderr, "Furrow: no display (%s); running headless\n", error.what());
        }
        if (window) {
            setUp.get();
            return RunWindowed(*window);
        }
    }
    // Reached with --headless and also when no display was found. The check runs from the replay
    // alone, so no engine is set up for it here.
    if (replay_) {
        // Without a window a replay can only be checked.
        const ReplayVerdict verdict = ReplayCheck::Run(*replay_);
        std::fprintf(verdict.reproduced ? stdout : stderr, "furrow: %s\n", verdict.message.c_str());
        return verdict.reproduced ? 0 : 1;
    }
    return RunHeadless();
}

// Sets replay_ as the last step, after the digest of the shipped assets for the replay's scene
// matched the recorded one. On each failure replay_ stays empty and the verdict carries the
// message, so the caller can tell the outcomes apart by replay_.
ReplayVerdict GameApp::ReadReplay() {
    ReplayVerdict verdict;
    try {
        ReplayFile replay = ReplayFile::Load(options_.replay);
        const std::optional<std::uint64_t> digest = ContentDigest::Of(ShippedAssets(), replay.scene);
        if (digest != replay.contentDigest) {
            verdict.message = options_.replay + ": recorded on another version of " + replay.LevelName() +
                              "; it would not play the same, so it is not played";
            return verdict;
        }
        replay_ = std::move(replay);
    } catch (const ReplayFormatError& error) {
        // Caught ahead of the general handler so that a malformed file gets its own wording; other
        // errors, such as those from reading it, show their text as it is.
        verdict.message = options_.replay + ": not a replay this game can play: " + error.what();
    } catch (const std::exception& error) {
        verdict.message = error.what();
    }
    return verdict;
}

// Steps a manual clock by 1/60 s per frame without sleeping, so the game time depends on the
// number of frames and not on the speed of the machine.
int GameApp::RunHeadless() {
    SetUpEngine(false);
    AudioOutput silence(engine_->System<AudioMixer>(), engine_->GetLog(), false);
    ManualClock clock;
    // Without --frames this is 10 s * 60 = 600 frames.
    const std::int64_t frames = options_.frames.value_or(static_cast<std::int64_t>(kHeadlessSeconds * 60));
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        clock.Advance(1.0 / 60.0);
        engine_->TickFrom(clock);
        // The mixer is pumped by the same simulated 1/60 s as the engine, so that sound keeps step
        // with game time although no device plays it.
        silence.Pump(1.0 / 60.0);
        // Asked after each tick, so a failed load ends the run at once with exit code 1 instead of
        // ticking through the remaining frames.
        if (startLoad_.Failed()) {
            std::fprintf(stderr, "furrow: the scene %s cannot load (its errors are above); nothing to play\n",
                         startLoad_.SceneName().c_str());
            return 1;
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("headless: %lld frames, %.2f s of game time in %.2f s\n",
                static_cast<long long>(engine_->GetTime().frameCount), engine_->GetTime().time, took);
    return 0;
}

// Returns nullopt both for a missing key and for a value out of range, so callers fall back in the
// same way. The check is a plain function pointer, so the lambdas passed in cannot capture
// anything.
std::optional<int> GameApp::StoredDisplayValue(std::string_view key, bool (*good)(int), const std::string& range) {
    PrefsStore& prefs = engine_->System<PrefsStore>();
    if (!prefs.HasKey(key)) {
        return std::nullopt;
    }
    const int value = prefs.GetInt(key);
    if (good(value)) {
        return value;
    }
    engine_->GetLog().Warning("[render] stored " + std::string(key) + " " + std::to_string(value) + " is " + range +
                              "; left alone");
    return std::nullopt;
}

// Zero is valid and means no cap, so it is let through beside the range 10 .. 1000. A stored 5 is
// logged and ignored, and the cap then comes from the display unless --fps-cap is given.
std::optional<int> GameApp::StoredFpsCap() {
    return StoredDisplayValue(
        PrefsKeys::FpsCap,
        [](int value) {
            return value == 0 || (value >= LaunchOptions::kMinFpsCap && value <= LaunchOptions::kMaxFpsCap);
        },
        "neither 0 nor " + std::to_string(LaunchOptions::kMinFpsCap) + " .. " +
            std::to_string(LaunchOptions::kMaxFpsCap));
}

// Builds a new pacer and sets the window's vsync to match, so the two must be changed together.
// With a display of 60 Hz, no option and nothing stored, the cap is 60 and vsync is asked for;
// with a stored 0 there is no cap and vsync is turned off.
FramePacer GameApp::ChoosePacer(GameWindow& window, std::optional<int> stored) {
    const int displayHz = window.RefreshRate();
    FramePacer pacer(FramePacer::ChooseRate(options_.fpsCap, stored, displayHz));
    // Uncapped means as fast as the machine draws, so the swap must not wait either.
    const bool vsync = window.SetVsync(pacer.Rate().has_value());
    engine_->GetLog().Info(
        "[render] display " + (displayHz > 0 ? std::to_string(displayHz) + " Hz" : "rate unknown") +
        ", frames capped at " +
        (pacer.Rate() ? std::to_string(static_cast<int>(*pacer.Rate())) + " per second" : "nothing") +
        (vsync ? "" : ", vsync unavailable"));
    return pacer;
}

// Compares each setting with the value last followed and acts on a difference, as choosing again
// writes to the log and replaces the pacer. A new pacer has no last start, so the next frame comes
// without a wait.
void GameApp::FollowDisplaySettings(GameWindow& window, FramePacer& pacer, FrameRenderer& renderer) {
    DisplaySettings& display = engine_->System<DisplaySettings>();
    if (display.fpsCap != pacedCap_) {
        pacedCap_ = display.fpsCap;
        pacer = ChoosePacer(window, pacedCap_);
    }
    if (display.renderScalePercent != followedRenderScale_) {
        followedRenderScale_ = display.renderScalePercent;
        renderer.SetRenderScalePercent(ChooseRenderScale(window, followedRenderScale_));
    }
    // F11 switches the window without changing the setting; a change of the setting switches it.
    if (display.fullscreen != followedFullscreen_) {
        followedFullscreen_ = display.fullscreen;
        // With --fullscreen given, the setting does not move the window, yet the new value is
        // remembered above so that it is not seen as a change again.
        if (!options_.fullscreen) {
            window.SetFullscreen(display.fullscreen);
        }
    }
}

std::optional<int> GameApp::StoredRenderScale() {
    return StoredDisplayValue(
        PrefsKeys::RenderScale,
        [](int value) { return value >= FrameRenderer::kMinRenderScalePercent && value <= 100; },
        "not " + std::to_string(FrameRenderer::kMinRenderScalePercent) + " .. 100");
}

// Asks the window's driver whether rendering is done in software, which matters when neither the
// command line nor the setting names a scale. The log mentions the software renderer in just that
// case.
int GameApp::ChooseRenderScale(GameWindow& window, std::optional<int> setting) {
    const bool software = FrameRenderer::IsSoftwareRenderer(window.Driver());
    const int percent = FrameRenderer::ChooseRenderScalePercent(options_.renderScalePercent, setting, software);
    engine_->GetLog().Info("[render] 3D view at " + std::to_string(percent) + " % of the window per side" +
                           (software && !options_.renderScalePercent && !setting ? " (software renderer)" : ""));
    return percent;
}

// Runs on the setup thread and needs the card's scene to be built already. If the fonts cannot be
// read, fonts_ stays empty, ShowCard returns false and the first picture comes from the renderer.
void GameApp::PaintCard() {
    try {
        fonts_ = std::make_unique<FontLibrary>();
    } catch (const std::exception&) {
        return;  // the renderer says so once it looks for the fonts itself
    }
    // The default settings give the size a normal window will have, so the picture is usually
    // ready when the window is. The fullscreen size is not known yet, so ShowCard paints that one.
    const WindowSettings usual;
    if (!options_.fullscreen) {
        cardPicture_ = FlatUiPainter::Paint(engine_->GetScene(), *fonts_, usual.width, usual.height);
    }
}

// Must run before RunWindowed moves fonts_ into the renderer, because repainting needs them. The
// picture is dropped afterwards whether or not it was shown.
bool GameApp::ShowCard(GameWindow& window) {
    if (!fonts_) {
        return false;
    }
    // A window of another size (fullscreen, a high-density display) has the card painted again.
    if (!cardPicture_ || cardPicture_->width != window.PixelWidth() || cardPicture_->height != window.PixelHeight()) {
        cardPicture_ = FlatUiPainter::Paint(engine_->GetScene(), *fonts_, window.PixelWidth(), window.PixelHeight());
    }
    const bool shown = cardPicture_ && window.ShowPicture(*cardPicture_);
    cardPicture_.reset();
    return shown;
}

// Called once per windowed run: after ShowCard succeeds, or else after the first frame that was
// drawn and presented.
void GameApp::FirstPictureShown() {
    engine_->GetLog().Info("[render] first frame on screen");
    if (loadsBehindCard_) {
        loadsBehindCard_ = false;
        SceneLoader& loader = engine_->System<SceneLoader>();
        startLoad_ = options_.scene.empty() ? loader.LoadSceneAsync(0) : loader.LoadSceneAsync(options_.scene);
    }
}

// The viewer holds a reference to the engine and goes before it; the scratch folder goes after the
// engine, whose store lies in it.
void GameApp::ForgetEngine() {
    viewer_.reset();
    startLoad_ = {};
    input_ = nullptr;
    engine_.reset();
    replayData_.reset();
}

// With --replay the viewer was already started by SetUpEngine, so requests are left alone. Once a
// viewer is over it is removed, and the loop goes back to ticking the engine itself.
void GameApp::FollowWatchedReplay() {
    ReplayWatch& watch = engine_->System<ReplayWatch>();
    if (watch.Requested() && !replay_) {
        if (!viewer_) {
            viewer_ = std::make_unique<ReplayViewer>(*engine_, watch);
        }
        viewer_->Start();
    }
    if (viewer_ && viewer_->Over()) {
        viewer_.reset();
    }
}

// Needs the setup thread to have finished. Returns 0 after a normal end and 1 when the screenshot
// cannot be written.
int GameApp::RunWindowed(GameWindow& window) {
    Log& log = engine_->GetLog();
    log.Info("[window] " + window.Driver());
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    SdlInput sdlInput(*input_);
    sdlInput.OpenDevices();
    // Opened once the first frame is on screen: finding the sound device can take a tenth of a
    // second, and the music may start that much later.
    std::optional<AudioOutput> audio;
    // The card painted on the CPU goes up before the renderer compiles what its first frame needs.
    bool shown = ShowCard(window);
    if (shown) {
        FirstPictureShown();
    }
    // Takes the fonts over, which leaves fonts_ empty; the card had to be shown before this.
    FrameRenderer renderer(log, std::move(fonts_));
    // The stored values go both into the members last followed and into DisplaySettings, so
    // FollowDisplaySettings sees no change until one of them is altered. Fullscreen is not read
    // here: its followed value starts as false, so a setting of true is applied as a change.
    followedRenderScale_ = StoredRenderScale();
    engine_->System<DisplaySettings>().renderScalePercent = followedRenderScale_;
    renderer.SetRenderScalePercent(ChooseRenderScale(window, followedRenderScale_));
    pacedCap_ = StoredFpsCap();
    engine_->System<DisplaySettings>().fpsCap = pacedCap_;
    FramePacer pacer = ChoosePacer(window, pacedCap_);
    RealClock clock;
    double lastSeconds = clock.Seconds();
    std::int64_t frames = 0;
    std::string lastScene;
    bool idle = false;
    bool running = true;
    bool startFailureShown = false;
    while (running) {
        // The clock is read again after the wait, since a sleep can run over and an idle wait can
        // end early when an event arrives.
        WaitForNextFrame(pacer.WaitFrom(clock.Seconds(), idle), idle);
        pacer.FrameStarted(clock.Seconds());
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // The viewer is asked first, and events it does not take go on to the normal input. In
            // the assignment, Handle stands before running, so the viewer still handles events
            // that follow a quit in the same queue.
            if (viewer_ && viewer_->TakesEvent(event, {window.PixelScaleX(), window.PixelScaleY()},
                                                {static_cast<float>(window.PixelWidth()),
                                                 static_cast<float>(window.PixelHeight())})) {
                // A level that replays takes none of the player's input.
                running =
                    viewer_->Handle(event, {window.PixelScaleX(), window.PixelScaleY()},
                                    {static_cast<float>(window.PixelWidth()),
                                     static_cast<float>(window.PixelHeight())}) != ViewerRequest::Quit &&
                    running;
                continue;
            }
            const WindowRequest request = sdlInput.Handle(event);
            switch (request) {
                case WindowRequest::Quit:
                    running = false;
                    break;
                case WindowRequest::ToggleFullscreen:
                    window.SetFullscreen(!window.IsFullscreen());
                    break;
                case WindowRequest::Pause:
                case WindowRequest::Resume:
                    // A replay holds while the window is away; its tape has the game's own pauses.
                    if (viewer_) {
                        viewer_->SetWindowAway(request == WindowRequest::Pause);
                    } else {
                        engine_->SetAppPaused(request == WindowRequest::Pause);
                    }
                    break;
                case WindowRequest::None:
                    break;
            }
        }
        // Read after the events, because they may have resized the window or switched it to
        // fullscreen.
        const int width = window.PixelWidth();
        const int height = window.PixelHeight();
        sdlInput.SetPixelScale({window.PixelScaleX(), window.PixelScaleY()});
        sdlInput.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        const double now = clock.Seconds();
        // The input is brought up to date before the engine advances, so this frame's tick sees
        // the events just handled.
        sdlInput.Update(now - lastSeconds);
        // One of the two moves the game in a frame: a viewer is given the elapsed seconds, while
        // the engine takes its time from the clock.
        if (viewer_) {
            viewer_->Advance(now - lastSeconds);
        } else {
            engine_->TickFrom(clock);
        }
        FollowWatchedReplay();
        FollowDisplaySettings(window, pacer, renderer);
        // The flag keeps the screen from being put up again in later frames while the handle still
        // reports the failure.
        if (startLoad_.Failed() && !startFailureShown) {
            // The errors are logged; the player sees them too, with a way on to the home menu.
            StartFailureScreen::Show(*engine_, startLoad_.SceneName(), startLoad_.Errors());
            startFailureShown = true;
        }
        ReturnFreedMemoryAfterLoads(engine_->System<SceneLoader>(), lastScene);
        if (audio) {
            audio->Pump(now - lastSeconds);
        }
        // Kept from the reading above rather than read anew, so the time spent on this frame
        // counts towards the next step.
        lastSeconds = now;

        // The splash keeps the screen awake; everything else leaves it to the system.
        if (engine_->System<App>().GetSleepTimeout() == SleepTimeout::NeverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        // Counts passes of the loop, including those that draw nothing. With --frames=3 the third
        // pass is the last; a quit event also lets its pass finish, so that the screenshot can
        // still be drawn.
        ++frames;
        const bool last = !running || (options_.frames && frames >= *options_.frames);
        const bool screenshot = last && !options_.screenshot.empty();
        bool drew = true;
        // A screenshot needs a full render, since RenderIfChanged may draw nothing and leave no
        // fresh picture to read.
        if (screenshot || WorldRuns(*engine_)) {
            renderer.Render(engine_->GetScene(), input_, width, height, engine_->GetTime().time);
        } else {
            drew = renderer.RenderIfChanged(engine_->GetScene(), input_, width, height,
                                            engine_->GetTime().time, clock.Seconds());
        }
        // Read before Present, because a buffer swap leaves the content of the back buffer
        // undefined.
        if (screenshot) {
            try {
                FrameCapture::WritePng(FrameCapture::Read(width, height), options_.screenshot);
                log.Info("[render] screenshot " + options_.screenshot);
            } catch (const std::runtime_error& error) {
                log.Error(error.what());
                window.Present();
                return 1;
            }
        }
        // Without a new drawing there is nothing to swap in, and the picture on screen stays. The
        // first load and the sound device also wait for a drawn frame here, unless the card has
        // already started the load.
        if (drew) {
            window.Present();
            if (!shown) {
                shown = true;
                FirstPictureShown();
            }
            if (!audio) {
                audio.emplace(engine_->System<AudioMixer>(), log, true);
            }
        }
        // Decides how long the next pass waits, and whether input may cut that wait short.
        idle = !drew;
        running = running && !last && !engine_->System<App>().QuitRequested();
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    return 0;
}

}  // namespace furrow
