#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math_types.h"

namespace furrow {

// Procedural surface patterns, computed per pixel by the renderer from the texture coordinates
// (no image files). Each repeats every texture unit, so offsets never need wrapping.
enum class TextureKind { None, Stripes, Ground, Water, Checker, Furrows, Tread, Sand };

// One material of a renderer: a colour and an optional procedural texture. Renderers hold their own
// copies, so scrolling the offset of one renderer leaves every other renderer alone.
struct Material {
    std::string name;
    Color color;
    TextureKind texture = TextureKind::None;
    // Repeats of the texture across the mesh's texture coordinates (1 = once).
    Vec2 textureScale{1, 1};
    // The main texture's offset in texture units; grows without bound when scrolled.
    Vec2 mainTextureOffset{0, 0};
    // 0 (matte) .. 1 (glossy highlight from the sun).
    float gloss = 0;

    // A material from its scene text: a built-in name ("tractor_red", "wheat"), or a colour
    // "#RRGGBB" optionally followed by a texture ("#3A7D2C/ground"). Returns nullopt and sets
    // `error` for anything else.
    static std::optional<Material> Parse(std::string_view text, std::string* error = nullptr);
    // The built-in material of that name, or nullopt.
    static std::optional<Material> Builtin(std::string_view name);
    static std::optional<TextureKind> ParseTexture(std::string_view name);
};

// A colour from "#RRGGBB" or "#RRGGBBAA", or nullopt.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace furrow
