/*
 * Creates UI child objects under a given parent and adds their visible parts. The shorter Pinned
 * and Placed both end in the longer Pinned, which creates the child and fills its UiRect;
 * Stretched does the same with spread anchors. Paint and Write add an Image or a TextLabel to an
 * object that exists already.
 */
#include "platform/ui/ui_builder.h"

#include <utility>

#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

SceneObject& UiBuilder::Pinned(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset) {
    return Pinned(parent, std::move(name), anchor, anchor, size, offset);
}

SceneObject& UiBuilder::Pinned(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 size,
                               Vec2 offset) {
    SceneObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<UiRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.size = size;
    rect.offset = offset;
    return child;
}

SceneObject& UiBuilder::Placed(SceneObject& parent, std::string name, float x, float y, float width,
                               float height) {
    // The shorter Pinned uses {0, 0} as the pivot too, which makes x and y the child's top-left
    // corner.
    return Pinned(parent, std::move(name), {0, 0}, {width, height}, {x, y});
}

SceneObject& UiBuilder::Stretched(SceneObject& parent, std::string name, float inset) {
    SceneObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // With the anchors spanning the parent, size is a difference from the parent's: inset 10 in a
    // parent 400 wide gives -20, so a width of 380.
    rect.size = {-2 * inset, -2 * inset};
    return child;
}

void UiBuilder::Paint(SceneObject& object, Color color, std::string sprite, bool raycastTarget) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    image.raycastTarget = raycastTarget;
}

TextLabel& UiBuilder::Write(SceneObject& object, std::string text, float fontSize, Color color) {
    auto& label = object.AddComponent<TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.richText = false;
    return label;
}

}  // namespace furrow
