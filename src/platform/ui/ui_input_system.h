#pragma once

#include <vector>

#include "platform/engine_system.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/ui/ui_focus.h"

namespace furrow {

class Engine;
class InputState;
class ScrollView;
class Selectable;

// Routes touches (the mouse is touch 0) to the UI: a touch that goes down and comes up on the same
// button or toggle presses it; a touch that moves more than kDragPixels over a scroll view drags
// it and presses nothing; the mouse wheel scrolls the scroll view under the pointer by
// kWheelNotchUnits a notch. Keys and controller buttons reach the UI too:
//   Tab, controller D-pad down or right   focus the next control (UiFocus)
//   Shift+Tab, D-pad up or left           focus the previous control
//   Enter, controller A                   press the focused control; with nothing focused, focus
//                                         the first one
//   the Pause action (Esc, Start)         press the top-most "Pause" ButtonShortcut
//   controller B, Esc without a pause     press the top-most "Back" ButtonShortcut
// A finger going down clears the focus. Works in the engine's tween phase, so a press lands in the
// frame in which the finger lifts or the key goes down, before the input's edges are cleared.
class UiInputSystem : public EngineSystem {
public:
    static constexpr float kDragPixels = 12;
    // About a row of a settings page or a level list, canvas units.
    static constexpr float kWheelNotchUnits = 60;

    UiInputSystem(Engine& engine, const InputState& input) : engine_(engine), input_(input) {}

    void Animate(const Time& time) override;
    // The input cancels every finger when the application goes to the background; so are their
    // presses in progress.
    void AppPause(bool paused) override;

    // A finger went down on `selectable` and is still down without dragging: the renderer shows
    // the control pressed.
    bool IsHeldDown(const Selectable& selectable) const;
    // The control the keyboard or a controller would press, for the renderer's focus ring; null
    // until the player moves the focus and after a touch.
    Selectable* Focused() const { return focus_.Focused(); }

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
    void FollowWheel();
    void FollowFocusKeys();
    void TakeShortcuts();

    Engine& engine_;
    const InputState& input_;
    std::vector<Tracked> tracked_;
    UiFocus focus_;
};

}  // namespace furrow
