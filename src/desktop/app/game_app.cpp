#include "desktop/app/game_app.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "desktop/audio/audio_output.h"
#include "desktop/demo/demo_drive_controls.h"
#include "desktop/demo/demo_farm.h"
#include "desktop/input/sdl_input.h"
#include "desktop/render/frame_capture.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/window/game_window.h"
#include "setup/game_engine_setup.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/manual_clock.h"
#include "platform/real_clock.h"
#include "platform/scenes/asset_folder.h"
#include "platform/scenes/build_list.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/app.h"
#include "platform/services/system_app_host.h"

namespace furrow {

namespace {

void PrintLine(LogLevel, std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

std::filesystem::path ShippedAssets() {
    std::error_code noLink;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", noLink);
    return AssetFolder::Locate("", executable);
}

bool IsBuildScene(const std::string& name) {
    SceneErrors errors;
    return BuildList::Read(ShippedAssets() / "scenes/build.json", errors).IndexOf(name) >= 0;
}

}  // namespace

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::FindsAssets() {
    return AssetFolder::Holds(ShippedAssets());
}

bool GameApp::KnowsScene(const std::string& name) {
    return name.empty() || name == DemoFarm::kSceneName || IsBuildScene(name);
}

void GameApp::SetUpEngine() {
    engine_ = std::make_unique<Engine>();
    engine_->GetLog().SetSink(PrintLine);
    GameEngineSetup setup;
    if (!options_.dataDir.empty()) {
        setup.dataDir = options_.dataDir;
    }
    setup.assetsFolder = ShippedAssets();
    setup.adArguments = options_.adArguments;
    setup.appHost = std::make_unique<SystemAppHost>();
    GameSystems systems = SetUpGameEngine(*engine_, std::move(setup));
    input_ = &systems.input;
    SceneLoader& loader = systems.loader;
    if (options_.level) {
        if (options_.scene == "ParkingMode") {
            LevelParkingManager::levelNumber = *options_.level;
        } else {
            LevelManager::levelNumber = *options_.level;
        }
    }
    if (options_.scene.empty()) {
        loader.LoadScene(0);
        return;
    }
    if (options_.scene != DemoFarm::kSceneName) {
        loader.LoadScene(options_.scene);
        return;
    }
    DemoFarmSettings farm;
    farm.seed = options_.seed.value_or(1);
    DemoFarm::Build(engine_->GetScene(), farm);
    DemoDriveControls::Add(*engine_, ShippedAssets());
}

int GameApp::Run() {
    if (!options_.headless) {
        try {
            WindowSettings settings;
            settings.fullscreen = options_.fullscreen;
            GameWindow window(settings);
            return RunWindowed(window);
        } catch (const std::runtime_error& error) {
            if (engine_) {
                throw;
            }
            std::fprintf(stderr, "Furrow: no display (%s); running headless\n", error.what());
        }
    }
    return RunHeadless();
}

int GameApp::RunHeadless() {
    SetUpEngine();
    AudioOutput silence(engine_->System<AudioMixer>(), engine_->GetLog(), false);
    ManualClock clock;
    const std::int64_t frames = options_.frames.value_or(static_cast<std::int64_t>(kHeadlessSeconds * 60));
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        clock.Advance(1.0 / 60.0);
        engine_->TickFrom(clock);
        silence.Pump(1.0 / 60.0);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("headless: %lld frames, %.2f s of game time in %.2f s\n",
                static_cast<long long>(engine_->GetTime().frameCount), engine_->GetTime().time, took);
    return 0;
}

int GameApp::RunWindowed(GameWindow& window) {
    SetUpEngine();
    Log& log = engine_->GetLog();
    log.Info("[window] " + window.Driver());
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    SdlInput sdlInput(*input_);
    sdlInput.OpenDevices();
    AudioOutput audio(engine_->System<AudioMixer>(), log, true);
    FrameRenderer renderer(log);
    renderer.SetRenderScalePercent(options_.renderScalePercent);
    RealClock clock;
    double lastSeconds = clock.Seconds();
    std::int64_t drawn = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (sdlInput.Handle(event)) {
                case WindowRequest::Quit:
                    running = false;
                    break;
                case WindowRequest::ToggleFullscreen:
                    window.SetFullscreen(!window.IsFullscreen());
                    break;
                case WindowRequest::Pause:
                    engine_->SetAppPaused(true);
                    break;
                case WindowRequest::Resume:
                    engine_->SetAppPaused(false);
                    break;
                case WindowRequest::None:
                    break;
            }
        }
        const int width = window.PixelWidth();
        const int height = window.PixelHeight();
        sdlInput.SetPixelScale({window.PixelScaleX(), window.PixelScaleY()});
        sdlInput.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        const double now = clock.Seconds();
        sdlInput.Update(now - lastSeconds);
        engine_->TickFrom(clock);
        audio.Pump(now - lastSeconds);
        lastSeconds = now;

        // The splash keeps the screen awake; everything else leaves it to the system.
        if (engine_->System<App>().GetSleepTimeout() == SleepTimeout::NeverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        renderer.Render(engine_->GetScene(), input_, width, height, engine_->GetTime().unscaledTime);
        ++drawn;
        const bool last = !running || (options_.frames && drawn >= *options_.frames);
        if (last && !options_.screenshot.empty()) {
            try {
                FrameCapture::WritePng(FrameCapture::Read(width, height), options_.screenshot);
                log.Info("[render] screenshot " + options_.screenshot);
            } catch (const std::runtime_error& error) {
                log.Error(error.what());
                window.Present();
                return 1;
            }
        }
        window.Present();
        running = running && !last && !engine_->System<App>().QuitRequested();
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    return 0;
}

}  // namespace furrow
