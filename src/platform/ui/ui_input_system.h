#pragma once

#include <vector>

#include "platform/engine_system.h"
#include "platform/math_types.h"
#include "platform/ref.h"

namespace furrow {

class Engine;
class InputState;
class ScrollView;
class Selectable;

// Routes touches (the mouse is touch 0) to the UI: a touch that goes down and comes up on the same
// button or toggle presses it; a touch that moves more than kDragPixels over a scroll view drags
// it and presses nothing. Works in the engine's tween phase, so a press lands in the frame in
// which the finger lifts, before the input's edges are cleared.
class UiInputSystem : public EngineSystem {
public:
    static constexpr float kDragPixels = 12;

    UiInputSystem(Engine& engine, const InputState& input) : engine_(engine), input_(input) {}

    void Animate(const Time& time) override;

    // A finger went down on `selectable` and is still down without dragging: the renderer shows
    // the control pressed.
    bool IsHeldDown(const Selectable& selectable) const;

private:
    struct Tracked {
        int id = 0;
        Ref<Selectable> selectable;
        Ref<ScrollView> scrollView;
        Vec2 start{0, 0};
        Vec2 last{0, 0};
        bool dragging = false;
    };

    void Begin(int id, Vec2 position);
    void Move(Tracked& tracked, Vec2 position);
    void End(int id, Vec2 position);

    Engine& engine_;
    const InputState& input_;
    std::vector<Tracked> tracked_;
};

}  // namespace furrow
