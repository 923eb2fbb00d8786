#pragma once

#include <vector>

#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/ui/selectable.h"

namespace furrow {

class Scene;
class ScrollView;

// The control that the keyboard or a gamepad would press: at most one per engine, and none until
// the player first moves the focus, so mouse and touch players never see it. The focus moves among
// the controls a finger could press now (active, enabled, interactable, with area on the screen and
// not covered by anything above) in reading order; a focused control that stops being one of them
// loses the focus, and a destroyed one empties it. Moving on from the last control that shows in a
// scroll view scrolls the view to its next control first, so the keyboard reaches every entry.
class UiFocus {
public:
    Selectable* Focused() const { return focused_.Get(); }
    void Clear() { focused_ = nullptr; }
    // `step` +1 moves to the next control in reading order, -1 to the previous one, wrapping round
    // at either end; without a focus +1 starts at the first control and -1 at the last. Nothing is
    // focused when no control can be pressed.
    void Move(const Scene& scene, Vec2 screenSize, int step);
    // Drops the focus of a control that can no longer be pressed.
    void Refresh(const Scene& scene, Vec2 screenSize);

    // The controls the focus moves among, in reading order: the top-most canvas first, within a
    // canvas row by row from the top (controls whose centres lie inside the height of a row's
    // highest control share its row), each row from left to right. `screenSize` in window pixels.
    static std::vector<Selectable*> ReadingOrder(const Scene& scene, Vec2 screenSize);

private:
    // Scrolls `view` in the direction of `step` until a control of it comes into sight that did not
    // show before, and returns it (the first one for +1, the last for -1); null when the view
    // cannot scroll further that way.
    static Selectable* RevealInScrollView(const Scene& scene, Vec2 screenSize, ScrollView& view, int step);

    Ref<Selectable> focused_;
};

}  // namespace furrow
