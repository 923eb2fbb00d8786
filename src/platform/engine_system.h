#pragma once

namespace furrow {

struct Time;

// A part of the engine that takes part in the frame loop or in application pauses (physics, tweens,
// the scene loader, services). Systems are owned by the engine and called in the order they were
// added; see docs/engine.md for where each hook falls in a frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // After the components' OnPhysicsStep, once per fixed step: simulate and send contacts.
    virtual void FixedStep(double /*seconds*/) {}
    // After delayed calls: value animations.
    virtual void Animate(const Time& /*time*/) {}
    // Last in the frame, after deferred destroys: scene activation.
    virtual void EndOfFrame() {}
    virtual void AppPause(bool /*paused*/) {}
};

}  // namespace furrow
