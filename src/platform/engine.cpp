#include "platform/engine.h"

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/platform_types.h"
#include "platform/tween/tween_runner.h"
#include "platform/vehicle/controls/on_screen_drive_input.h"
#include "platform/vehicle/steering_tuning.h"
#include "platform/vehicle/vehicle_settings.h"

namespace furrow {

namespace {
constexpr double kStepEpsilon = 1e-9;
}

Engine::Engine() : routines_(log_), delayedCalls_(log_), scene_(std::make_unique<Scene>(*this)) {
    RegisterPlatformTypes(types_);
    // Tweens are part of every engine: game code reaches them through Tween from any component.
    AddSystem<TweenRunner>(log_, time_);
    // Colliders and bodies join the physics world as they come to life; the vehicle settings are
    // global to the vehicle package and outlive scene loads.
    AddSystem<PhysicsWorld>(log_);
    AddSystem<VehicleSettings>();
    AddSystem<SteeringTuning>();
    // What the on-screen control sets ask of the driven tractor.
    AddSystem<OnScreenDriveInput>(*this);
}

Engine::~Engine() {
    // Components may still reach the systems from OnDisable and OnDestroy.
    scene_.reset();
}

void Engine::Tick(double realSeconds) {
    // In the background an application runs no frames: nothing that counts time, scaled or real,
    // moves on, and the time away is never played afterwards.
    if (appPaused_) {
        return;
    }
    const double real = std::clamp(realSeconds, 0.0, Time::maximumDeltaTime);
    const double scale = std::max(0.0f, time_.timeScale);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * scale;
    time_.unscaledTime += real;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    physicsAccumulator_ += time_.deltaTime;
    for (int steps = 0; physicsAccumulator_ + kStepEpsilon >= Time::fixedDeltaTime; ++steps) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            // A huge time scale would ask for millions of steps in one frame; the world falls behind
            // the game clock instead of the frame never ending.
            physicsAccumulator_ = 0;
            break;
        }
        physicsAccumulator_ -= Time::fixedDeltaTime;
        scene_->RunPhysicsStep();
        for (const auto& system : systems_) {
            system->FixedStep(Time::fixedDeltaTime);
        }
    }

    scene_->RunStarts();
    scene_->RunFrame();
    routines_.ResumeDue(time_);
    delayedCalls_.RunDue(time_.time);
    for (const auto& system : systems_) {
        system->Animate(time_);
    }
    scene_->RunAfterFrame();
    scene_->FlushDestroys();
    for (const auto& system : systems_) {
        system->EndOfFrame();
    }
}

void Engine::TickFrom(const Clock& clock) {
    const double now = clock.Seconds();
    Tick(lastClockSeconds_ ? now - *lastClockSeconds_ : 0.0);
    lastClockSeconds_ = now;
}

void Engine::SetAppPaused(bool paused) {
    if (paused == appPaused_) {
        return;
    }
    appPaused_ = paused;
    // Components hear of a pause before the systems (which may save what they wrote), and of a
    // resume after them.
    if (paused) {
        scene_->BroadcastAppPause(true);
    }
    for (const auto& system : systems_) {
        system->AppPause(paused);
    }
    if (!paused) {
        scene_->BroadcastAppPause(false);
    }
}

}  // namespace furrow
