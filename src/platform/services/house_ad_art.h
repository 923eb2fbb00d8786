#pragma once

#include <string_view>

#include "platform/math_types.h"

namespace furrow {

class SceneObject;

// The drawings of the house ads, made of UI images so that any screen draws them: a tractor from
// the side in its paint ("tractor"), a tractor in a parking bay ("parking"), a tractor on a field
// with crop rows ("field"), a calendar with a coin ("calendar"). Unknown names draw the tractor.
class HouseAdArt {
public:
    // Fills `frame`, whose size in canvas units is `size`, with the drawing.
    static void Draw(SceneObject& frame, Vec2 size, std::string_view art, Color color);

private:
    struct Box {
        float x, y, width, height;
    };
    // A tractor facing right whose wheels stand on the bottom edge of `area`.
    static void DrawTractor(SceneObject& frame, Box area, Color paint);
    static void DrawParking(SceneObject& frame, Box area, Color paint);
    static void DrawField(SceneObject& frame, Box area, Color crop);
    static void DrawCalendar(SceneObject& frame, Box area, Color accent);
};

}  // namespace furrow
