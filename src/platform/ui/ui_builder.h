#pragma once

#include <string>

#include "platform/math_types.h"

namespace furrow {

class SceneObject;
class TextLabel;

// Builds UI objects in code, for screens that the engine draws itself (the ad network's) rather
// than a scene file. Sizes and offsets are canvas units, as in a scene file's UiRect.
class UiBuilder {
public:
    // A child pinned at `anchor` of its parent, with the same point of itself (`pivot` = `anchor`)
    // unless told otherwise.
    static SceneObject& Pinned(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size,
                               Vec2 offset = {0, 0});
    static SceneObject& Pinned(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 size,
                               Vec2 offset);
    // A child at `x`, `y` (its top-left corner) in its parent's top-left based units.
    static SceneObject& Placed(SceneObject& parent, std::string name, float x, float y, float width,
                               float height);
    // A child covering its parent, `inset` units in from each edge.
    static SceneObject& Stretched(SceneObject& parent, std::string name, float inset = 0);

    // `sprite` as Image knows them: "" rounded, "square", "circle", "ring".
    static void Paint(SceneObject& object, Color color, std::string sprite = "", bool raycastTarget = false);
    static TextLabel& Write(SceneObject& object, std::string text, float fontSize, Color color);
};

}  // namespace furrow
