#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// A vertically scrolling viewport (the level lists). `content` is a child object with a UiRect,
// anchored to the top of the view and taller than it; its children are the entries. The scroll
// view owns the content's vertical offset: position 1 shows the top of the content, 0 its bottom.
// Content no taller than the view does not move. Only the part inside the view's own rectangle is
// drawn and takes touches. The player scrolls by dragging (UiInputSystem).
class ScrollView : public Component {
public:
    Ref<SceneObject> content;

    static void Describe(TypeBuilder<ScrollView>& type);

protected:
    void OnEnable() override;

public:
    // 0 (bottom) .. 1 (top).
    float VerticalNormalizedPosition() const;
    // Clamped to 0..1; moves the content at once. The screen size matters only for canvases that
    // do not follow the window's height.
    void SetVerticalNormalizedPosition(float position, Vec2 screenSize = {1280, 720});
    // Moves the content up by `units` canvas units (down for negative), within its range.
    void ScrollBy(float units, Vec2 screenSize = {1280, 720});
    // How far the content can move, in canvas units (0 when it fits).
    float Overflow(Vec2 screenSize = {1280, 720}) const;

private:
    float verticalNormalizedPosition_ = 1;
};

}  // namespace furrow
