#pragma once

// GLSL 3.30 sources of the UI pass. Shapes are rounded rectangles drawn from a signed distance, so
// corners stay smooth at every size; glyphs sample the coverage atlas.
namespace furrow::ui_shaders {

inline constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Glyphs, shapes and radial fills each have their own fragment shader: a software renderer runs
// every branch of a shader for every pixel, so one shader for all three paid the atlas lookup and
// the angle of a radial fill on every pixel of every panel.
inline constexpr const char* kGlyphFragment = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vLocal).r);
}
)";

// vShape: half size (xy), corner radius. vFill: radial fill amount, counter-clockwise (1) or
// clockwise (0), radial on (1), ring width. RADIAL (0/1) is defined ahead of the source.
inline constexpr const char* kShapeFragment = R"(
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
out vec4 fragColor;
void main() {
    float radius = vShape.z;
    vec2 q = abs(vLocal) - vShape.xy + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    if (vFill.w > 0.0) {
        d = abs(d + vFill.w * 0.5) - vFill.w * 0.5;
    }
    float alpha = clamp(0.5 - d, 0.0, 1.0);
#if RADIAL
    // Clockwise from the top on a y-down screen.
    float turn = atan(vLocal.x, -vLocal.y) / 6.28318531;
    turn = turn < 0.0 ? turn + 1.0 : turn;
    if (vFill.y > 0.5) {
        turn = 1.0 - turn;
    }
    if (turn > vFill.x) {
        discard;
    }
#endif
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace furrow::ui_shaders
