/*
 * Boots a game engine on a data folder, steps it in fixed frames, and lets a caller touch and read
 * controls by path. Tick is where the clock, the engine and the mixer move on together; loading a
 * scene, waiting, dragging and turning the wheel all go through it. Boot replaces the engine and
 * the pointers cached from it, so a reference a caller took from the old engine must not be used
 * after a call that boots again.
 */
#include "scenario/play_harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scenes/asset_folder.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_network_settings.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_layout.h"
#include "play/replay_watch.h"
#include "scenario/play_harness_error.h"
#include "scenario/scenario_app_host.h"
#include "scenario/scratch_folder.h"
#include "setup/game_engine_setup.h"
#include "setup/game_statics.h"

namespace furrow {

namespace {

// Clock comparisons allow for the rounding of many 1/60 s steps.
constexpr double kTimeEpsilon = 1e-9;
// The touch a drag uses: the mouse.
constexpr int kDragTouch = 0;

template <class T>
T& ControlOf(const SceneObject& object, const char* control) {
    T* found = object.GetComponent<T>();
    if (found == nullptr) {
        throw PlayHarnessError(object.Path() + " has no " + control);
    }
    return *found;
}

// Rounds up to whole frames: 0.11 s is 6.6 frames and becomes 7. The small subtraction keeps a
// whole number of frames, such as 0.1 s for 6, from gaining one through rounding. Zero seconds
// give no frames.
int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / PlayHarness::kFrameSeconds - 1e-6));
}

}  // namespace

PlayHarness::PlayHarness(PlayHarnessOptions options)
    : options_(std::move(options)), adArguments_(options_.adArguments) {
    using namespace std::chrono;
    localStart_.utc = sys_days(year{2026} / January / 1) + hours(12);
    RegisterGameStatics(statics_);
    // The statics are reset here and the data folder is settled below before Boot, which sets up
    // the game on both. A later Boot does not come through here, so this reset is not repeated.
    statics_.ResetToLaunchValues();
    if (options_.dataFolder) {
        dataFolder_ = *options_.dataFolder;
    } else {
        scratch_ = std::make_unique<ScratchFolder>();
        dataFolder_ = scratch_->Path();
    }
    Boot();
}

// Defined here because the owning pointers need the full types of the engine and the scratch
// folder, which the header only declares.
PlayHarness::~PlayHarness() = default;

void PlayHarness::Boot() {
    // The old engine ends before the new one is made, so two never hold the same data folder. The
    // clock goes back to zero with it, and LocalNow therefore to `localStart_`.
    engine_.reset();
    clock_ = ManualClock{};
    engine_ = std::make_unique<Engine>();
    Log& log = engine_->GetLog();
    if (options_.echoLog) {
        log.SetSink([](LogLevel level, std::string_view text) {
            std::fprintf(stderr, "[log %s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()),
                         text.data());
        });
    } else {
        log.Mute();
    }
    log.StartCapture();
    GameEngineSetup setup;
    setup.dataDir = dataFolder_;
    std::error_code noExecutable;
    // The fallback is worked out even when a folder is given, since value_or takes its argument
    // ready made. The error code keeps read_symlink from throwing where the link cannot be read;
    // it then yields an empty path.
    setup.assetsFolder = options_.assetsFolder.value_or(
        AssetFolder::Locate("", std::filesystem::read_symlink("/proc/self/exe", noExecutable)));
    setup.language = options_.language;
    setup.adArguments = adArguments_;
    setup.keepReplays = options_.keepReplays;
    // The host asks the harness for the time at each call, so a later SetLocalNow reaches the game
    // without a new engine. Capturing `this` relies on the harness being neither copied nor moved.
    setup.appHost = std::make_unique<ScenarioAppHost>([this] { return LocalNow(); });
    GameSystems systems = SetUpGameEngine(*engine_, std::move(setup));
    input_ = &systems.input;
    prefs_ = &systems.prefs;
    loader_ = &systems.loader;
    mixer_ = &engine_->System<AudioMixer>();
    // One frame of sound, sized by the mixer's own rate: 48000 samples a second make 800.
    frameSamples_.assign(static_cast<std::size_t>(std::lround(mixer_->SampleRate() * kFrameSeconds)), 0.0f);
    ads_ = &engine_->System<AdService>();
    analytics_ = &engine_->System<AnalyticsService>();
}

void PlayHarness::AddAdNetworkArgument(std::string argument) {
    if (FrameCount() > 0) {
        throw PlayHarnessError("the ad network is set up before the first frame");
    }
    // The argument is tried on throwaway settings first, so a bad one throws with the running
    // engine and the kept arguments unchanged.
    AdNetworkSettings settings;
    const std::vector<std::string> problems = settings.ApplyArguments({argument});
    if (!problems.empty()) {
        throw PlayHarnessError(problems.front());
    }
    adArguments_.push_back(std::move(argument));
    Boot();
}

void PlayHarness::SetAdFill(const std::string& argument) {
    if (FrameCount() == 0) {
        AddAdNetworkArgument(argument);
        return;
    }
    AdNetwork& network = ads_->Network();
    // Starting from the network's present settings keeps the rates of formats the argument does
    // not name when all four are written back below.
    AdNetworkSettings settings = network.Settings();
    const std::vector<std::string> problems = settings.ApplyArguments({argument});
    if (!problems.empty()) {
        throw PlayHarnessError(problems.front());
    }
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        network.SetFillRate(format, settings.For(format).fillRate);
    }
}

LocalDateTime PlayHarness::LocalNow() const {
    LocalDateTime now = localStart_;
    now.utc += std::chrono::round<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(clock_.Seconds()));
    return now;
}

// Stores the time back at the clock's zero. With 90 s on the clock, setting 18:00:00 stores
// 17:58:30, and LocalNow adds the same 90 s again.
void PlayHarness::SetLocalNow(LocalDateTime now) {
    now.utc -= std::chrono::round<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(clock_.Seconds()));
    localStart_ = now;
}

void PlayHarness::Start(std::string_view scene) {
    ComeIn(loader_->LoadScene(scene));
}

void PlayHarness::Start(int buildIndex) {
    ComeIn(loader_->LoadScene(buildIndex));
}

void PlayHarness::StartFromText(std::string name, std::string text) {
    ComeIn(loader_->LoadSceneFromText(std::move(name), std::move(text), false));
}

// A load that has already failed costs no frame. Any other gets exactly one, and one that is still
// not done after it counts as failed too.
void PlayHarness::ComeIn(const SceneLoadHandle& load) {
    if (!load.Failed()) {
        Tick();
    }
    if (load.Failed() || !load.Done()) {
        std::string message = "scene " + load.SceneName() + " did not load";
        for (const SceneError& error : load.Errors()) {
            message += "\n    " + error.ToString();
        }
        throw PlayHarnessError(message);
    }
}

Scene& PlayHarness::GetScene() {
    return engine_->GetScene();
}

Log& PlayHarness::GetLog() {
    return engine_->GetLog();
}

void PlayHarness::UseFreshDataFolder() {
    // The engine must end first: replacing the scratch folder removes the old one, which the
    // engine's store still uses. Ad arguments and the local start time carry over to the new
    // engine.
    engine_.reset();
    scratch_ = std::make_unique<ScratchFolder>();
    dataFolder_ = scratch_->Path();
    Boot();
}

void PlayHarness::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(kFrameSeconds);
        // A replay watched from a completion panel plays at its recorded frames.
        ReplayWatch* watch = engine_->FindSystem<ReplayWatch>();
        // A request is begun before the check below, so the replay takes over in this same frame.
        // Either the watch or the engine is advanced directly in a frame, not both.
        if (watch != nullptr && watch->Requested()) {
            watch->Begin();
        }
        if (watch != nullptr && watch->Watching()) {
            watch->Advance(kFrameSeconds);
        } else {
            engine_->Tick(kFrameSeconds);
        }
        // Nothing is heard, but voices end when they would have (as the headless game does).
        // Before the mix, so that a sound shorter than a frame is heard too.
        for (std::string& clip : mixer_->AudibleClips()) {
            if (std::find(heardClips_.begin(), heardClips_.end(), clip) == heardClips_.end()) {
                heardClips_.push_back(std::move(clip));
            }
        }
        mixer_->Mix(frameSamples_);
    }
}

std::vector<std::string> PlayHarness::TakeHeardClips() {
    // Leaves an empty list behind. A clip that is still sounding in the next frame is listed
    // again.
    return std::exchange(heardClips_, {});
}

bool PlayHarness::TickSeconds(double seconds, double realLimit) {
    // The allowance saves an extra frame when many small steps add up to just under the target.
    // Game time follows the time scale: at 0.5, two seconds take about 240 frames, and at 0 the
    // real limit ends the wait.
    const double target = GameSeconds() + seconds - kTimeEpsilon;
    return TickUntil([&] { return GameSeconds() >= target; }, realLimit);
}

void PlayHarness::TickRealSeconds(double seconds) {
    Tick(FramesFor(seconds));
}

bool PlayHarness::TickUntil(const std::function<bool()>& condition, double realLimit) {
    const int limit = FramesFor(realLimit);
    for (int frame = 0; frame < limit; ++frame) {
        if (condition()) {
            return true;
        }
        Tick();
    }
    // One more check after the last frame, so a condition that this frame fulfils still counts. A
    // limit of 1 s means up to 60 frames and 61 checks; a limit of 0 checks once and runs none.
    return condition();
}

std::int64_t PlayHarness::FrameCount() const {
    return engine_->GetTime().frameCount;
}

double PlayHarness::GameSeconds() const {
    return engine_->GetTime().time;
}

double PlayHarness::RealSeconds() const {
    return engine_->GetTime().unscaledTime;
}

float PlayHarness::TimeScale() const {
    return engine_->GetTime().timeScale;
}

void PlayHarness::SetTimeScale(float scale) {
    engine_->GetTime().timeScale = scale;
}

void PlayHarness::SetAppPaused(bool paused) {
    engine_->SetAppPaused(paused);
}

PathMatch PlayHarness::Find(std::string_view path) const {
    return ScenePathFinder::Resolve(engine_->GetScene(), path);
}

SceneObject& PlayHarness::Get(std::string_view path) const {
    PathMatch match = Find(path);
    if (!match) {
        throw PlayHarnessError(match.error);
    }
    return *match.object;
}

bool PlayHarness::IsActive(std::string_view path) const {
    return Get(path).ActiveInHierarchy();
}

// Reports failure in the result instead of throwing, even for a path that names nothing. Unlike
// Drag and TurnWheel it runs no frame itself.
UiPressResult PlayHarness::Press(std::string_view path) {
    PathMatch match = Find(path);
    if (!match) {
        return {false, match.error};
    }
    return UiRaycaster::PressObject(engine_->GetScene(), *match.object, input_->ScreenSize());
}

Vec2 PlayHarness::PointerOver(std::string_view path) {
    SceneObject& object = Get(path);
    if (!object.ActiveInHierarchy()) {
        throw PlayHarnessError(object.Path() + " is inactive");
    }
    if (UiLayout::CanvasOf(object) == nullptr) {
        throw PlayHarnessError(object.Path() + " is on no canvas");
    }
    const Vec2 screen = input_->ScreenSize();
    const Vec2 centre = UiLayout::ScreenRectOf(object, screen).Center();
    const UiHit hit = UiRaycaster::HitTest(engine_->GetScene(), centre, screen);
    if (hit.object == nullptr) {
        throw PlayHarnessError(object.Path() + " has no area on the screen that takes touches");
    }
    // A hit on a descendant is accepted, since a label or picture inside a control may be what
    // lies under its centre. Anything else on top is named in the error.
    if (hit.object != &object && !object.IsAncestorOf(*hit.object)) {
        throw PlayHarnessError(object.Path() + " is covered by " + hit.object->Path());
    }
    return centre;
}

void PlayHarness::TurnWheel(std::string_view path, float notches) {
    input_->TurnWheel(PointerOver(path), notches);
    Tick();
}

// Each stage gets its own frame, so controls see a finger travel and not a jump. A delta of (100,
// 0) moves it 10 pixels a frame from the starting centre, which is not looked up again. The whole
// drag takes 12 frames plus the hold: 42 for a hold of 0.5 s.
void PlayHarness::Drag(std::string_view path, Vec2 delta, double holdSeconds) {
    const Vec2 start = PointerOver(path);
    input_->TouchDown(kDragTouch, start);
    Tick();
    for (int step = 1; step <= kDragFrames; ++step) {
        input_->TouchMove(kDragTouch, start + delta * (static_cast<float>(step) / kDragFrames));
        Tick();
    }
    TickRealSeconds(holdSeconds);
    input_->TouchUp(kDragTouch);
    Tick();
}

// Like the other readers below, fails in two ways: Get throws for the path, ControlOf for the
// missing control. Neither asks whether the object is active, so a hidden label can be read.
std::string PlayHarness::Text(std::string_view path) const {
    return ControlOf<TextLabel>(Get(path), "TextLabel").text;
}

float PlayHarness::SliderValue(std::string_view path) const {
    return ControlOf<Slider>(Get(path), "Slider").Value();
}

float PlayHarness::FillAmount(std::string_view path) const {
    return ControlOf<Image>(Get(path), "Image").FillAmount();
}

bool PlayHarness::ToggleIsOn(std::string_view path) const {
    return ControlOf<Toggle>(Get(path), "Toggle").IsOn();
}

// Searches the log of the current engine; lines captured before a second Boot went with the old
// one.
bool PlayHarness::LogContains(std::string_view fragment) const {
    return engine_->GetLog().Contains(fragment);
}

}  // namespace furrow
