/*
 * Runs a replay in one of two forms: a file it owns, which it loads and paces itself, or a watch
 * owned elsewhere, to which it hands the time. Start comes first, since it builds the bar and the
 * camera. TakesEvent decides whether an event is the viewer's, and Handle turns it into an action;
 * keys and bar clicks meet in Act, which sets the speed, pause and restart state or switches the
 * camera. Advance then reads that state, plays the frames and refreshes the bar.
 */
#include "desktop/replay/replay_viewer.h"

#include "platform/engine.h"
#include "platform/replay/input_tape.h"
#include "platform/scenes/scene_loader.h"
#include "play/replay_watch.h"
#include "play/run_recorder.h"

namespace furrow {

namespace {

// Turns an event's window coordinates into pixels: at a scale of 2, (100, 50) becomes (200, 100).
Vec2 PointOf(int x, int y, Vec2 pixelScale) {
    return {static_cast<float>(x) * pixelScale.x, static_cast<float>(y) * pixelScale.y};
}

bool IsInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_SENSORUPDATE:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The replay is kept for the viewer's whole life because a restart loads from it again.
ReplayViewer::ReplayViewer(Engine& engine, ReplayFile replay) : engine_(engine), replay_(std::move(replay)) {}

// A non-null watch_ is what tells the two forms apart; replay_ stays empty here, so it may be read
// only where watch_ is null.
ReplayViewer::ReplayViewer(Engine& engine, ReplayWatch& watch) : engine_(engine), watch_(&watch) {}

ReplayViewer::~ReplayViewer() {
    // The engine has to outlive the viewer, as its scene is needed here.
    if (watch_ != nullptr) {
        bar_.Remove(engine_.GetScene());
        camera_.Remove(engine_.GetScene());
    }
}

// Also runs for a restart; paused_ and speed_ are left alone, so a paused replay restarts paused.
void ReplayViewer::Start() {
    if (watch_ != nullptr) {
        watch_->Begin();
    } else {
        engine_.System<InputTape>().Stop();
        // The recorded settings go in before the level is loaded, so that it comes up under them.
        engine_.System<RunRecorder>().PrepareReplay(*replay_);
        engine_.System<SceneLoader>().LoadScene(replay_->scene);
        // The level comes in at the end of this frame, and its tape starts there.
        engine_.Tick(0);
        pace_.Reset();
    }
    // The callback holds this viewer's address, which stays good because the viewer cannot be
    // copied or moved.
    bar_.Build(engine_.GetScene(), [this](ReplayBar::Action action) { Act(action); });
    camera_.Build(engine_.GetScene());
    restartWanted_ = false;
}

bool ReplayViewer::TapePlaying() const {
    const InputTape& tape = engine_.System<InputTape>();
    // A tape that has run out or has a fault no longer counts, even if it still reports that it
    // plays.
    return tape.Playing() && !tape.PlayedOut() && tape.Fault().empty();
}

bool ReplayViewer::TakesEvent(const SDL_Event& event, Vec2 pixelScale, Vec2 screenSize) const {
    if (!IsInput(event)) {
        return false;
    }
    // A file replay keeps all input to itself, even after its tape has ended.
    if (watch_ == nullptr || TapePlaying()) {
        return true;
    }
    // A watch played out: the completion panel is the player's, the bar stays the viewer's.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        return bar_.Covers(engine_.GetScene(), PointOf(event.button.x, event.button.y, pixelScale), screenSize);
    }
    return false;
}

ViewerRequest ReplayViewer::Handle(const SDL_Event& event, Vec2 pixelScale, Vec2 screenSize) {
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        // Buttons act on release of the left button, not on the press.
        bar_.Click(engine_.GetScene(), PointOf(event.button.x, event.button.y, pixelScale), screenSize);
    } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
                if (watch_ == nullptr) {
                    return ViewerRequest::Quit;
                }
                // The viewer goes on running; Over turns true once the watch itself has stopped.
                watch_->Skip();
                break;
            case SDLK_SPACE:
                Act(ReplayBar::Action::TogglePause);
                break;
            case SDLK_1:
                Act(ReplayBar::Action::Slowest);
                break;
            case SDLK_2:
                Act(ReplayBar::Action::Normal);
                break;
            case SDLK_3:
                Act(ReplayBar::Action::Fast);
                break;
            case SDLK_4:
                Act(ReplayBar::Action::Fastest);
                break;
            case SDLK_r:
                Act(ReplayBar::Action::Restart);
                break;
            case SDLK_c:
                Act(ReplayBar::Action::FreeCamera);
                break;
            default:
                break;
        }
    }
    return ViewerRequest::None;
}

void ReplayViewer::Advance(double realSeconds) {
    // A restart asked for by a click or key is carried out here, when no bar callback is running.
    if (restartWanted_) {
        Start();
    }
    InputTape& tape = engine_.System<InputTape>();
    // Comes before the pause check, so the camera can fly around a halted replay.
    camera_.Fly(realSeconds);
    // A watch played out is the player's completion panel, at the game's own pace.
    const bool panel = watch_ != nullptr && !TapePlaying();
    // A skip runs on through a pause.
    if (!away_ && (!paused_ || panel || (watch_ != nullptr && watch_->Skipping()))) {
        if (watch_ != nullptr) {
            // The panel runs at 1x even if 4x was chosen for the replay.
            watch_->Advance(realSeconds, panel ? 1.0f : speed_);
        } else {
            pace_.Advance(engine_, tape, realSeconds, speed_);
        }
    }
    // The watch may have ended during the step above, and then the bar is left alone.
    if (Over()) {
        return;
    }
    // An empty tape counts as fully played, which also avoids dividing by zero; 450 frames of 1800
    // give 0.25.
    const float share = tape.FramesTotal() > 0
                            ? static_cast<float>(tape.FramesPlayed()) / static_cast<float>(tape.FramesTotal())
                            : 1.0f;
    bar_.Show(paused_, speed_, camera_.IsOn(), share, tape.PlayedOut());
}

bool ReplayViewer::Over() const {
    return watch_ != nullptr && !watch_->Watching();
}

void ReplayViewer::Act(ReplayBar::Action action) {
    switch (action) {
        case ReplayBar::Action::TogglePause:
            paused_ = !paused_;
            break;
        case ReplayBar::Action::Slowest:
        case ReplayBar::Action::Normal:
        case ReplayBar::Action::Fast:
        case ReplayBar::Action::Fastest:
            // Relies on the speeds standing in the enum in the order of kSpeeds: Fast is 3, less 1
            // for Slowest, so entry 2, which is 2x.
            speed_ =
                ReplayBar::kSpeeds[static_cast<int>(action) - static_cast<int>(ReplayBar::Action::Slowest)];
            break;
        case ReplayBar::Action::Restart:
            // Not inside a press: the level and its bar are replaced.
            restartWanted_ = true;
            break;
        case ReplayBar::Action::FreeCamera:
            camera_.Toggle(engine_.GetScene());
            break;
    }
}

}  // namespace furrow
