/*
 * Turns one frame of input into presses, scrolling and focus moves. Animate handles touches first,
 * then the wheel, the focus keys and the shortcuts, so each step sees what the earlier ones
 * changed. A touch lives in tracked_ from Begin to End, together with the control and scroll view
 * it went down on; Move may turn it into a drag, and End presses only if it did not. Controls and
 * views are held through Ref and looked up again at each use, since they may be destroyed while
 * the finger is down.
 */
#include "platform/ui/ui_input_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_raycaster.h"

namespace furrow {

void UiInputSystem::Animate(const Time& /*time*/) {
    // New touches are entered before the moves are handled, so a touch that began this frame is
    // already tracked when its current position is passed to Move.
    for (const Touch& touch : input_.Touches()) {
        if (touch.began) {
            Begin(touch.id, touch.startPosition);
        }
    }
    for (const Touch& touch : input_.Touches()) {
        auto found = std::find_if(tracked_.begin(), tracked_.end(),
                                  [&touch](const Tracked& tracked) { return tracked.id == touch.id; });
        if (found != tracked_.end()) {
            Move(*found, touch.position);
        }
    }
    for (const Touch& touch : input_.EndedTouches()) {
        // A tap shorter than a frame went down and up between two frames.
        if (touch.began) {
            Begin(touch.id, touch.startPosition);
        }
        End(touch.id, touch.position);
    }
    FollowWheel();
    FollowFocusKeys();
    TakeShortcuts();
    // What the presses above hid or covered shows no focus ring.
    focus_.Refresh(engine_.GetScene(), input_.ScreenSize());
}

void UiInputSystem::AppPause(bool paused) {
    if (paused) {
        // Once its entry is gone, a touch that ends later is not found by End and presses nothing.
        tracked_.clear();
    }
}

bool UiInputSystem::IsHeldDown(const Selectable& selectable) const {
    return std::any_of(tracked_.begin(), tracked_.end(), [&selectable](const Tracked& tracked) {
        return !tracked.dragging && tracked.selectable.Get() == &selectable;
    });
}

void UiInputSystem::Begin(int id, Vec2 position) {
    focus_.Clear();
    // An id can come back for a new touch. Dropping the old entry keeps ids unique, so the
    // searches by id in Animate and End find the new touch.
    std::erase_if(tracked_, [id](const Tracked& tracked) { return tracked.id == id; });
    const UiHit hit = UiRaycaster::HitTest(engine_.GetScene(), position, input_.ScreenSize());
    tracked_.push_back(
        {id, Ref<Selectable>(hit.selectable), Ref<ScrollView>(hit.scrollView), position, position, false});
}

void UiInputSystem::Move(Tracked& tracked, Vec2 position) {
    ScrollView* scrollView = tracked.scrollView.Get();
    // Without a scroll view a touch never becomes a drag, so a finger may wander off its button
    // and still press it by coming back before it lifts.
    if (scrollView == nullptr) {
        return;
    }
    const Vec2 fromStart = position - tracked.start;
    // The distance is measured from the start and only vertically, and a drag stays a drag even if
    // the finger returns.
    if (!tracked.dragging && std::abs(fromStart.y) > kDragPixels) {
        tracked.dragging = true;
    }
    if (tracked.dragging) {
        const Vec2 screen = input_.ScreenSize();
        // Dragging the finger up moves the content up.
        scrollView->ScrollBy((tracked.last.y - position.y) / UiLayout::ScaleOf(scrollView->Object(), screen),
                             screen);
    }
    // Updated before the drag starts as well, so the content does not jump when it does: from 300
    // through 292 to 285, the last step passes 12 pixels but scrolls by 7, or 3.5 units at scale
    // 2.
    tracked.last = position;
}

void UiInputSystem::End(int id, Vec2 position) {
    auto found = std::find_if(tracked_.begin(), tracked_.end(),
                              [id](const Tracked& tracked) { return tracked.id == id; });
    if (found == tracked_.end()) {
        return;
    }
    // Copied because erasing invalidates `found`. The entry is removed before Press, so the touch
    // is no longer tracked while the press runs.
    const Tracked tracked = *found;
    tracked_.erase(found);
    Selectable* pressed = tracked.selectable.Get();
    if (tracked.dragging || pressed == nullptr) {
        return;
    }
    // Tested again at the lifting point, so a control that was covered, moved away or made not
    // interactable in the meantime is not pressed.
    const UiHit hit = UiRaycaster::HitTest(engine_.GetScene(), position, input_.ScreenSize());
    if (hit.selectable == pressed) {
        pressed->Press();
    }
}

void UiInputSystem::FollowWheel() {
    if (input_.WheelNotches() == 0) {
        return;
    }
    const Vec2 screen = input_.ScreenSize();
    const UiHit hit = UiRaycaster::HitTest(engine_.GetScene(), input_.WheelPosition(), screen);
    // Turned towards the player, the wheel moves the content up, as a finger dragged up does.
    if (hit.enclosingScrollView != nullptr) {
        // The scroll view under a slider is used here too. Two notches towards the player are -2,
        // which scrolls by 120 units.
        hit.enclosingScrollView->ScrollBy(-input_.WheelNotches() * kWheelNotchUnits, screen);
    }
}

void UiInputSystem::FollowFocusKeys() {
    const Scene& scene = engine_.GetScene();
    const Vec2 screen = input_.ScreenSize();
    // Anything may have changed since the last frame, and Enter below must not press a control
    // that has since been hidden or covered.
    focus_.Refresh(scene, screen);
    struct Step {
        bool pressed;
        int step;
    };
    const bool shift = input_.Held(Key::Shift);
    const Step steps[] = {{input_.Pressed(Key::Tab), shift ? -1 : 1},
                          {input_.Pressed(GamepadButton::DPadDown), 1},
                          {input_.Pressed(GamepadButton::DPadRight), 1},
                          {input_.Pressed(GamepadButton::DPadUp), -1},
                          {input_.Pressed(GamepadButton::DPadLeft), -1}};
    // Each pressed key takes its own step, so Tab and D-pad down in one frame move the focus
    // twice. Enter comes afterwards and presses the control the focus ended on.
    for (const Step& step : steps) {
        if (step.pressed) {
            focus_.Move(scene, screen, step.step);
        }
    }
    if (input_.Pressed(Key::Enter) || input_.Pressed(GamepadButton::A)) {
        if (Selectable* focused = focus_.Focused()) {
            focused->Press();
        } else {
            focus_.Move(scene, screen, 1);
        }
    }
}

void UiInputSystem::TakeShortcuts() {
    Scene& scene = engine_.GetScene();
    const Vec2 screen = input_.ScreenSize();
    // Esc can trigger both branches in one frame; this flag keeps a press that found a pause
    // button from also pressing a back button.
    bool taken = false;
    if (input_.Pressed(InputAction::Pause)) {
        taken = ButtonShortcut::PressTopMost(scene, ButtonShortcut::kPause, screen);
    }
    // Esc is also the keyboard's way back out of a menu that has nothing to pause.
    if (!taken && (input_.Pressed(Key::Escape) || input_.Pressed(GamepadButton::B))) {
        ButtonShortcut::PressTopMost(scene, ButtonShortcut::kBack, screen);
    }
}

}  // namespace furrow
