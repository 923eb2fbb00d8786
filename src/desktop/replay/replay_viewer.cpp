#include "desktop/replay/replay_viewer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/replay/input_tape.h"
#include "platform/scenes/scene_loader.h"
#include "platform/time.h"
#include "play/run_recorder.h"

namespace furrow {

namespace {

// Recorded frames played in one frame of the window at most: 4x on a 30 Hz display.
constexpr int kMaxFramesPerAdvance = 16;

}  // namespace

ReplayViewer::ReplayViewer(Engine& engine, ReplayFile replay) : engine_(engine), replay_(std::move(replay)) {}

void ReplayViewer::Start() {
    InputTape& tape = engine_.System<InputTape>();
    tape.Stop();
    engine_.System<RunRecorder>().PrepareReplay(replay_);
    engine_.System<SceneLoader>().LoadScene(replay_.scene);
    // The level comes in at the end of this frame, and its tape starts there.
    engine_.Tick(0);
    bar_.Build(engine_.GetScene(), [this](ReplayBar::Action action) { Act(action); });
    camera_.Build(engine_.GetScene());
    owed_ = 0;
    restartWanted_ = false;
}

bool ReplayViewer::TakesEvent(const SDL_Event& event) const {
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

ViewerRequest ReplayViewer::Handle(const SDL_Event& event, Vec2 pixelScale, Vec2 screenSize) {
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        const Vec2 point(static_cast<float>(event.button.x) * pixelScale.x,
                         static_cast<float>(event.button.y) * pixelScale.y);
        bar_.Click(engine_.GetScene(), point, screenSize);
    } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
                return ViewerRequest::Quit;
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
    if (restartWanted_) {
        Restart();
    }
    InputTape& tape = engine_.System<InputTape>();
    camera_.Fly(realSeconds);
    if (!paused_ && !away_) {
        owed_ += realSeconds * speed_;
        if (tape.Playing() && !tape.PlayedOut() && tape.Fault().empty()) {
            for (int frame = 0; frame < kMaxFramesPerAdvance && owed_ > 0 && tape.PlayFrame(); ++frame) {
                owed_ -= tape.LastFrameSeconds();
            }
            // A window far slower than the recording drops the time it cannot catch up with.
            owed_ = std::min(owed_, Time::maximumDeltaTime);
        } else {
            // Played out: the level's ending (the completion panel) runs on at the chosen speed.
            engine_.Tick(std::min(owed_, Time::maximumDeltaTime));
            owed_ = 0;
        }
    }
    const float share = tape.FramesTotal() > 0
                            ? static_cast<float>(tape.FramesPlayed()) / static_cast<float>(tape.FramesTotal())
                            : 1.0f;
    bar_.Show(paused_, speed_, camera_.IsOn(), share, tape.PlayedOut());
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

void ReplayViewer::Restart() {
    Start();
}

}  // namespace furrow
