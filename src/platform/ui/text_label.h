#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"

namespace furrow {

// Where a label's text sits in its rectangle. Stored as int in scene files (0 .. 8).
enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// A text on a canvas, drawn inside the object's rectangle. Lines break at "\n" and wrap at the
// rectangle's width. With `richText` the renderer reads the tags <b>, <i>, <size=N> and
// <color=#rrggbb> / <color=#rrggbbaa>; without it they show as typed.
class TextLabel : public Component {
public:
    std::string text;
    // Height of a line in canvas units.
    float fontSize = 32;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;

    static void Describe(TypeBuilder<TextLabel>& type);
};

}  // namespace furrow
