/*
 * Turns scene text into a Material. Text without a leading '#' is looked up in a fixed table of
 * named materials; other text is split at the first slash into a hex colour and a pattern name,
 * each with its own parser. The parsers answer nullopt for input they do not know, and Parse alone
 * words the error message. Each result is a fresh value, so changing it leaves the table alone.
 */
#include "platform/render/material.h"

#include <array>
#include <cctype>

namespace furrow {

namespace {

// One row of the table, made of plain literals so that the table can be constexpr. The colour is
// packed as 0xRRGGBB and unpacked when a material is made from the row.
struct BuiltinMaterial {
    std::string_view name;
    std::uint32_t rgb;
    TextureKind texture;
    float gloss;
    Vec2 scale;
};

// The palette of the farm: saturated, friendly colours that read well on a small screen.
constexpr std::array kBuiltins{
    BuiltinMaterial{"tractor_red", 0xD42A1E, TextureKind::None, 0.6f, {1, 1}},
    BuiltinMaterial{"tractor_green", 0x2E8B3A, TextureKind::None, 0.6f, {1, 1}},
    BuiltinMaterial{"tractor_blue", 0x2360C8, TextureKind::None, 0.6f, {1, 1}},
    BuiltinMaterial{"tractor_yellow", 0xF2B705, TextureKind::None, 0.6f, {1, 1}},
    BuiltinMaterial{"tractor_orange", 0xEE6A12, TextureKind::None, 0.6f, {1, 1}},
    BuiltinMaterial{"tractor_white", 0xE8E8E0, TextureKind::None, 0.6f, {1, 1}},
    BuiltinMaterial{"tyre", 0x262626, TextureKind::Tread, 0.1f, {12, 1}},
    BuiltinMaterial{"rim", 0xF2C12E, TextureKind::None, 0.5f, {1, 1}},
    BuiltinMaterial{"glass", 0x8FC9E8, TextureKind::None, 1.0f, {1, 1}},
    BuiltinMaterial{"chrome", 0xB8BCC2, TextureKind::None, 1.0f, {1, 1}},
    BuiltinMaterial{"dark_metal", 0x3A3D42, TextureKind::None, 0.4f, {1, 1}},
    BuiltinMaterial{"wheat", 0xE3B341, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"wheat_stalk", 0xB8A04A, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"cotton", 0xF7F5EE, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"cotton_plant", 0x4F7A2E, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"grass", 0x5DAE3A, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"pumpkin", 0xF07F16, TextureKind::None, 0.3f, {1, 1}},
    BuiltinMaterial{"leaf", 0x3E8A2A, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"soil", 0x7A5232, TextureKind::Furrows, 0.0f, {1, 8}},
    BuiltinMaterial{"seed", 0xC9A66B, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"sand", 0xE0C27A, TextureKind::Sand, 0.0f, {2, 2}},
    BuiltinMaterial{"water", 0x2F8FD8, TextureKind::Water, 0.9f, {2, 2}},
    BuiltinMaterial{"coin", 0xFFC928, TextureKind::None, 1.0f, {1, 1}},
    BuiltinMaterial{"wood", 0x9A6B3F, TextureKind::Stripes, 0.0f, {1, 6}},
    BuiltinMaterial{"hay", 0xE8C95A, TextureKind::Stripes, 0.0f, {1, 10}},
    BuiltinMaterial{"barn_red", 0xB22B22, TextureKind::Stripes, 0.1f, {10, 1}},
    BuiltinMaterial{"roof", 0x5B5F66, TextureKind::Stripes, 0.2f, {1, 12}},
    BuiltinMaterial{"wall", 0xF1E6D0, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"white", 0xFFFFFF, TextureKind::None, 0.2f, {1, 1}},
    BuiltinMaterial{"fuel_pump", 0xE53935, TextureKind::None, 0.5f, {1, 1}},
    BuiltinMaterial{"parking_line", 0xFFFFFF, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"asphalt", 0x4A4C50, TextureKind::Sand, 0.0f, {6, 6}},
    BuiltinMaterial{"ground", 0x5E9E3C, TextureKind::Ground, 0.0f, {1, 1}},
    BuiltinMaterial{"tree_trunk", 0x6B4A2E, TextureKind::None, 0.0f, {1, 1}},
    BuiltinMaterial{"tree_leaves", 0x2F7D32, TextureKind::None, 0.0f, {1, 1}},
};

// Red sits in bits 16 to 23, green in 8 to 15 and blue in the low byte; alpha is fixed at 1.
// 0xFFC928 gives 255, 201 and 40, each divided by 255.
Color FromRgb(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Accepts both cases and returns -1 for any other character, which callers must check before using
// the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // The cast keeps characters above 127 from reaching tolower as negative numbers, which is
    // undefined behaviour.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    // Only '#' plus six or eight digits passes, so the short form "#FFF" is refused.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 1, so a colour with six digits comes out opaque.
    std::array<float, 4> channels{1, 1, 1, 1};
    // Steps over digit pairs, with i / 2 as the channel. The length is 7 or 9, so for 7 characters
    // i is 0, 2 and 4, and the last read is text[6].
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<TextureKind> Material::ParseTexture(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, TextureKind>, 8> kNames{{
        {"none", TextureKind::None},
        {"stripes", TextureKind::Stripes},
        {"ground", TextureKind::Ground},
        {"water", TextureKind::Water},
        {"checker", TextureKind::Checker},
        {"furrows", TextureKind::Furrows},
        {"tread", TextureKind::Tread},
        {"sand", TextureKind::Sand},
    }};
    // The match is exact, case included: "Ground" is not found.
    for (const auto& [text, kind] : kNames) {
        if (text == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<Material> Material::Builtin(std::string_view name) {
    for (const BuiltinMaterial& builtin : kBuiltins) {
        if (builtin.name == name) {
            Material material;
            // Fields not set here, such as the texture offset, keep the defaults of Material.
            material.name = std::string(name);
            material.color = FromRgb(builtin.rgb);
            material.texture = builtin.texture;
            material.gloss = builtin.gloss;
            material.textureScale = builtin.scale;
            return material;
        }
    }
    return std::nullopt;
}

std::optional<Material> Material::Parse(std::string_view text, std::string* error) {
    // Lets each failure store its message and return nullopt in one statement. A null `error`
    // drops the message, and on success `error` is left as it was.
    auto fail = [&](std::string message) -> std::optional<Material> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    if (text.empty()) {
        return fail("empty material");
    }
    if (text[0] != '#') {
        if (auto builtin = Builtin(text)) {
            return builtin;
        }
        return fail("unknown material \"" + std::string(text) + "\"");
    }
    const std::size_t slash = text.find('/');
    // Without a slash the position is npos, and substr then takes the whole text.
    const std::string_view colorText = text.substr(0, slash);
    const std::optional<Color> color = ParseHexColor(colorText);
    if (!color) {
        return fail("bad colour \"" + std::string(colorText) + "\" (expected #RRGGBB)");
    }
    Material material;
    // The name keeps the full text, pattern included, as in "#3A7D2C/ground".
    material.name = std::string(text);
    material.color = *color;
    if (slash != std::string_view::npos) {
        // Everything after the first slash is the pattern name, so a second slash or a missing
        // name makes the lookup fail.
        const std::string_view textureText = text.substr(slash + 1);
        const std::optional<TextureKind> texture = ParseTexture(textureText);
        if (!texture) {
            return fail("unknown texture \"" + std::string(textureText) + "\"");
        }
        material.texture = *texture;
    }
    return material;
}

}  // namespace furrow
