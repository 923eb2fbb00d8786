#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/named_statics.h"
#include "platform/manual_clock.h"
#include "platform/math_types.h"
#include "platform/services/local_date_time.h"
#include "platform/ui/ui_raycaster.h"
#include "scenario/scene_path_finder.h"

namespace furrow {

class Engine;
class InputState;
class Log;
class PrefsStore;
class Scene;
class SceneObject;
class ScratchFolder;
class AdService;
class AnalyticsService;
class AudioMixer;
class SceneLoadHandle;
class SceneLoader;

struct PlayHarnessOptions {
    // The data folder of the prefs store; a new scratch folder (removed afterwards) when empty, so a
    // run never touches the player's saved progress unless asked to.
    std::optional<std::filesystem::path> dataFolder;
    // The folder holding scenes/build.json; found like the game finds it when empty.
    std::optional<std::filesystem::path> assetsFolder;
    // The language of the texts, a file strings/<language>.json of the assets; empty: English.
    std::string language;
    // Log lines also go to stderr (they are captured either way).
    bool echoLog = false;
    // Played levels go to the replay shelf in the data folder, as in the game; otherwise they
    // are recorded in memory only.
    bool keepReplays = false;
    // --ads* arguments of the local ad network from the start ("--ads=off").
    std::vector<std::string> adArguments;
};

// Plays the game headless the way a player would, for scene tests and scenario scripts: the real
// engine with the game's types and systems, driven frame by frame at 60 Hz from a manual clock, so
// every run is deterministic and faster than real time. Paths follow ScenePathFinder; reading a
// path that names nothing (or several objects) throws PlayHarnessError with the reason.
//
// A new harness is a new launch of the game: the cross-scene statics start from their launch
// values and the log is captured from the first line.
class PlayHarness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Frames a drag takes to travel from the control's centre to its end point.
    static constexpr int kDragFrames = 10;

    explicit PlayHarness(PlayHarnessOptions options = {});
    ~PlayHarness();
    PlayHarness(const PlayHarness&) = delete;
    PlayHarness& operator=(const PlayHarness&) = delete;

    Engine& GetEngine() { return *engine_; }
    Scene& GetScene();
    Log& GetLog();
    InputState& Input() { return *input_; }
    PrefsStore& Prefs() { return *prefs_; }
    SceneLoader& Loader() { return *loader_; }
    AdService& Ads() { return *ads_; }
    AnalyticsService& Analytics() { return *analytics_; }
    NamedStatics& Statics() { return statics_; }
    const ManualClock& Clock() const { return clock_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    // Set-up: a new engine on a new, empty data folder (everything of the old engine ends).
    void UseFreshDataFolder();
    // Set-up before the first frame: one --ads* argument of the local ad network
    // ("--ads-fill=rewarded:0", "--ads-latency=app_open:3"). The engine is made again on the same
    // data folder. Throws PlayHarnessError once frames have run or for a bad argument.
    void AddAdNetworkArgument(std::string argument);
    // The local date and time the game sees now; it runs on with the real time of the run. Runs
    // start at 2026-01-01T12:00:00+00:00, so that dates are the same in every run.
    LocalDateTime LocalNow() const;
    void SetLocalNow(LocalDateTime now);
    // One --ads-fill argument: before the first frame as the game's option, later on the running
    // network (a player who comes back online); loads already asked for keep their answer.
    void SetAdFill(const std::string& argument);

    // Loads a scene (of the build by name or index, or from scene text under a name) and plays the
    // frame at whose end it comes in. Throws PlayHarnessError with the scene's errors when it
    // cannot come in; the previous scene then stays.
    void Start(std::string_view scene);
    void Start(int buildIndex);
    void StartFromText(std::string name, std::string text);

    // Running, in frames of 1/60 s of real time.
    void Tick(int frames = 1);
    // Frames until `seconds` of scaled (game) time have passed. False, after `realLimit` seconds of
    // real time, when game time does not get there (a paused game holds its clock).
    bool TickSeconds(double seconds, double realLimit = 600);
    void TickRealSeconds(double seconds);
    // Frames until `condition` holds, checked before each frame; false when it still does not after
    // `realLimit` seconds of real time.
    bool TickUntil(const std::function<bool()>& condition, double realLimit);
    std::int64_t FrameCount() const;
    double GameSeconds() const;
    double RealSeconds() const;
    float TimeScale() const;
    void SetTimeScale(float scale);
    void SetAppPaused(bool paused);

    // Objects by path.
    PathMatch Find(std::string_view path) const;
    // Throws PlayHarnessError when the path names no single object.
    SceneObject& Get(std::string_view path) const;
    // Active in the hierarchy: what the player can see.
    bool IsActive(std::string_view path) const;

    // Acting as the player. A press goes through the UI hit test: a missing, hidden, disabled or
    // covered button is not pressed, and the result says why.
    UiPressResult Press(std::string_view path);
    // Puts a finger on the centre of the control at `path`, moves it by `delta` pixels of the
    // 1280 x 720 screen over kDragFrames frames, holds it there `holdSeconds` and lifts it.
    void Drag(std::string_view path, Vec2 delta, double holdSeconds = 0);
    // Turns the mouse wheel `notches` (positive away from the player) with the pointer at the
    // control's centre, for one frame.
    void TurnWheel(std::string_view path, float notches);

    // Reading controls; each throws PlayHarnessError when the object lacks the control.
    std::string Text(std::string_view path) const;
    float SliderValue(std::string_view path) const;
    float FillAmount(std::string_view path) const;
    bool ToggleIsOn(std::string_view path) const;

    // Sound: the samples the mixer rendered for the last frame, and the names of the clips heard
    // in any frame since the last call (each once, in the order first heard).
    const std::vector<float>& FrameAudio() const { return frameSamples_; }
    std::vector<std::string> TakeHeardClips();

    // True when a captured log line contains `fragment`.
    bool LogContains(std::string_view fragment) const;

private:
    // The centre of the control at `path` when a touch there reaches it (or what is inside it).
    Vec2 PointerOver(std::string_view path);
    // Makes the engine and its systems on `dataFolder_`.
    void Boot();
    void ComeIn(const SceneLoadHandle& load);

    PlayHarnessOptions options_;
    NamedStatics statics_;
    ManualClock clock_;
    std::unique_ptr<ScratchFolder> scratch_;
    std::filesystem::path dataFolder_;
    // After the scratch folder: the engine (and its store) closes before the folder is removed.
    std::unique_ptr<Engine> engine_;
    InputState* input_ = nullptr;
    PrefsStore* prefs_ = nullptr;
    SceneLoader* loader_ = nullptr;
    AudioMixer* mixer_ = nullptr;
    std::vector<float> frameSamples_;
    std::vector<std::string> heardClips_;
    AdService* ads_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
    std::vector<std::string> adArguments_;
    // The local time at the clock's zero.
    LocalDateTime localStart_;
};

}  // namespace furrow
