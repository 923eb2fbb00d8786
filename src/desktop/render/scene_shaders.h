#pragma once

// GLSL 3.30 sources of the scene pass. Colours are display colours (no gamma step), so a red
// material renders red.
namespace furrow::scene_shaders {

// The mesh shaders are compiled once per surface kind with PATTERN (a TextureKind as int), GLOSSY
// (0/1) and FLAT (1 for planes and discs, whose normal is the same all over and which never take
// contact shading) defined ahead of the source: software renderers run every branch of a shader
// for every pixel, so each program holds only the pattern and highlight its surfaces use.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aTint;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iTexture;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
#if FLAT
flat out vec3 vNormal;
#else
out vec3 vNormal;
#endif
out vec2 vUv;
out vec3 vBase;
flat out vec2 vParams;
flat out vec2 vScale;
flat out float vOpacity;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#if FLAT
    vNormal = normalize(mat3(iModel) * aNormal);
#else
    vNormal = mat3(iModel) * aNormal;
#endif
    vUv = aUv * iTexture.zw + iTexture.xy;
    vBase = iColor.rgb * aTint;
    vParams = iParams.yz;
    vScale = iTexture.zw;
    vOpacity = iParams.w;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
#if FLAT
flat in vec3 vNormal;
#else
in vec3 vNormal;
#endif
in vec2 vUv;
in vec3 vBase;
flat in vec2 vParams;
flat in vec2 vScale;
flat in float vOpacity;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform float uTime;
out vec4 fragColor;

// Arithmetic only (no sin): software renderers pay dearly for transcendental functions.
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}

vec3 Pattern(vec3 base) {
#if PATTERN == 1  // stripes across the longer repeat
    float s = vScale.x >= vScale.y ? vUv.x : vUv.y;
    return base * mix(0.8, 1.0, step(0.5, fract(s)));
#elif PATTERN == 2  // meadow: large soft patches and fine grain, in world space
    vec2 p = vWorld.xz;
    float n = Noise(p * 0.08) * 0.6 + Noise(p * 0.9) * 0.4;
    vec3 dry = base * vec3(1.18, 1.08, 0.72);
    return mix(base * (0.82 + 0.3 * n), dry, smoothstep(0.62, 0.85, Noise(p * 0.03 + 7.0)));
#elif PATTERN == 3  // water: moving ripples
    float w = sin(vUv.x * 9.0 + uTime * 1.7) * sin(vUv.y * 7.0 - uTime * 1.3);
    return mix(base * 0.8, base * 1.2 + vec3(0.12), w * 0.5 + 0.5);
#elif PATTERN == 4  // checker
    return base * mix(0.7, 1.0, mod(floor(vUv.x) + floor(vUv.y), 2.0));
#elif PATTERN == 5  // ploughed furrows: a rounded ridge per repeat (a parabola in place of a sine)
    float f = fract(vUv.y);
    return base * (0.68 + 1.68 * f * (1.0 - f));
#elif PATTERN == 6  // tyre tread
    return base * mix(0.55, 1.0, step(0.4, fract(vUv.x)));
#elif PATTERN == 7  // sand and gravel grain
    return base * (0.88 + 0.2 * Hash(floor(vWorld.xz * 14.0)));
#else
    return base;
#endif
}

void main() {
    vec3 base = Pattern(vBase);
#if FLAT
    vec3 normal = gl_FrontFacing ? vNormal : -vNormal;
#else
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
#endif
    float up = normal.y * 0.5 + 0.5;
    float diffuse = max(dot(normal, -uSunDirection), 0.0);
    // The sky lights from above, the ground bounces a little warm light from below.
    vec3 ambient = uAmbient * mix(vec3(0.55, 0.5, 0.42), vec3(1.0), up);
    // Contact shading: the lowest half metre of an object darkens, so it sits on the ground.
#if FLAT
    float contact = 1.0;
#else
    float contact = vParams.y > 0.5 ? mix(0.55, 1.0, smoothstep(0.0, 0.55, vWorld.y)) : 1.0;
#endif
    vec3 color = base * (ambient * contact + uSunColor * diffuse * mix(0.75, 1.0, contact));
    vec3 fromEye = vWorld - uCameraPosition;
#if GLOSSY
    float h = max(dot(normal, normalize(-uSunDirection - normalize(fromEye))), 0.0);
    // h^48 by squaring: exp and log cost a software renderer far more.
    float h3 = h * h * h;
    float h6 = h3 * h3;
    float h12 = h6 * h6;
    float h24 = h12 * h12;
    color += uSunColor * (h24 * h24 * vParams.x * 0.6);
#endif
    float distance = length(fromEye);
    float fog = clamp((distance - uFogDistance * 0.35) / uFogDistance, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), vOpacity);
}
)";

// A fan over the part of the screen where sky shows (SkyRegion), at the far plane. The point on
// the far plane is a linear function of the screen position before the divide, so it is
// interpolated rather than unprojected per pixel.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec2 uCorners[5];
out vec4 vFar;
void main() {
    vec2 ndc = uCorners[gl_VertexID];
    vFar = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vFar.xyz / vFar.w - uCameraPosition);
    float up = clamp(direction.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uTop, sqrt(up));
    // The sun's disc (s^600) and glow (s^12) by squaring: exp and log cost a software renderer
    // far more.
    float s = max(dot(direction, -uSunDirection), 0.0);
    float s2 = s * s;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s12 = s8 * s4;
    float s24 = s12 * s12;
    float s75 = s24 * s24 * s24 * s2 * s;
    float s150 = s75 * s75;
    float s300 = s150 * s150;
    float s600 = s300 * s300;
    color += uSunColor * (s600 * 1.2 + s12 * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

// The offscreen picture of the 3D view put over the window, stretched with a bilinear lookup at a
// lower render scale: a rectangle of two triangles over the whole screen. Drawn rather than
// blitted because software renderers stretch a blit through their general path, several times
// slower; two triangles that form the window's rectangle, into a window without a depth buffer,
// go through llvmpipe's rectangle path, cheaper again than one triangle over the screen.
inline constexpr const char* kStretchVertex = R"(#version 330 core
out vec2 vUv;
const vec2 kCorners[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
void main() {
    vec2 corner = kCorners[gl_VertexID];
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
void main() {
    float r = length(vUv - vec2(0.5)) * 2.0;
    fragColor = vec4(0.05, 0.08, 0.02, (1.0 - smoothstep(0.35, 1.0, r)) * 0.42);
}
)";

}  // namespace furrow::scene_shaders
