/*
 * Draws the house ads as layers of coloured images placed in a frame. Draw picks a picture by
 * name, and the parking and field pictures reuse the tractor. Measures are fractions of the given
 * area, so a picture scales with its frame, and y grows downwards. Later shapes cover earlier
 * ones, so backgrounds come first and details last.
 */
#include "platform/services/house_ad_art.h"

#include <algorithm>
#include <string>

#include "platform/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_builder.h"

namespace furrow {

namespace {

const Color kSky{0.62f, 0.8f, 0.95f, 1};
const Color kGrass{0.36f, 0.62f, 0.25f, 1};
const Color kTyre{0.13f, 0.13f, 0.14f, 1};
const Color kHub{0.98f, 0.8f, 0.2f, 1};
const Color kGlass{0.72f, 0.88f, 0.96f, 1};
const Color kSteel{0.45f, 0.47f, 0.5f, 1};
const Color kAsphalt{0.33f, 0.34f, 0.37f, 1};
const Color kPaint{0.96f, 0.96f, 0.9f, 1};
const Color kSoil{0.55f, 0.38f, 0.22f, 1};
const Color kSoilDark{0.42f, 0.28f, 0.16f, 1};
const Color kSun{1, 0.86f, 0.3f, 1};
const Color kPaper{0.98f, 0.97f, 0.93f, 1};

// Scales the three colour channels and keeps alpha: factor 0.7 turns a red of 0.8 into 0.56.
Color Darker(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Names each shape after the frame's child count, so names in one frame stay distinct as long as
// children are only added.
void Shape(SceneObject& frame, float x, float y, float width, float height, Color color,
           const char* sprite = "square") {
    UiBuilder::Paint(
        UiBuilder::Placed(frame, "shape" + std::to_string(frame.ChildCount()), x, y, width, height), color,
        sprite);
}

void Circle(SceneObject& frame, float centreX, float centreY, float radius, Color color) {
    Shape(frame, centreX - radius, centreY - radius, 2 * radius, 2 * radius, color, "circle");
}

}  // namespace

void HouseAdArt::Draw(SceneObject& frame, Vec2 size, std::string_view art, Color color) {
    const Box all{0, 0, size.x, size.y};
    if (art == "parking") {
        DrawParking(frame, all, color);
    } else if (art == "field") {
        DrawField(frame, all, color);
    } else if (art == "calendar") {
        DrawCalendar(frame, all, color);
    } else {
        Shape(frame, 0, 0, size.x, size.y * 0.72f, kSky);
        Shape(frame, 0, size.y * 0.72f, size.x, size.y * 0.28f, kGrass);
        // The tractor is kept at most 1.5 times as wide as it is high. A 320 x 50 frame gives
        // height 39 and width 58.5, centred at x 130.75; its wheels end at y 43, inside the grass
        // that starts at 36.
        const float height = size.y * 0.78f;
        const float width = std::min(size.x * 0.9f, height * 1.5f);
        DrawTractor(frame, {(size.x - width) / 2, size.y * 0.86f - height, width, height}, color);
    }
}

void HouseAdArt::DrawTractor(SceneObject& frame, Box area, Color paint) {
    const float w = area.width;
    const float h = area.height;
    const float x = area.x;
    const float y = area.y;
    // Both radii come from the height alone, so the wheels stay round and on the bottom edge in a
    // narrow area. In a 60 x 40 area the rear one has radius 12 at x 18 and the front one 7.2 at x
    // 48. Below a width of about 0.96 of the height they would overlap.
    const float rearRadius = h * 0.3f;
    const float frontRadius = h * 0.18f;
    const float rearX = x + w * 0.3f;
    const float frontX = x + w * 0.8f;
    // Hood and body, then the cab with its window, roof and exhaust; the wheels go over the body.
    Shape(frame, x + w * 0.28f, y + h * 0.48f, w * 0.66f, h * 0.24f, paint, "");
    Shape(frame, x + w * 0.62f, y + h * 0.52f, w * 0.3f, h * 0.05f, Darker(paint, 0.7f));
    Shape(frame, x + w * 0.12f, y + h * 0.1f, w * 0.34f, h * 0.46f, paint, "");
    Shape(frame, x + w * 0.17f, y + h * 0.16f, w * 0.24f, h * 0.26f, kGlass, "");
    Shape(frame, x + w * 0.08f, y + h * 0.04f, w * 0.42f, h * 0.07f, Darker(paint, 0.6f), "");
    Shape(frame, x + w * 0.7f, y + h * 0.18f, w * 0.04f, h * 0.32f, kSteel);
    Circle(frame, rearX, y + h - rearRadius, rearRadius, kTyre);
    Circle(frame, rearX, y + h - rearRadius, rearRadius * 0.45f, kHub);
    Circle(frame, frontX, y + h - frontRadius, frontRadius, kTyre);
    Circle(frame, frontX, y + h - frontRadius, frontRadius * 0.45f, kHub);
}

void HouseAdArt::DrawParking(SceneObject& frame, Box area, Color paint) {
    const float w = area.width;
    const float h = area.height;
    Shape(frame, area.x, area.y, w, h, kAsphalt);
    // Two bays between three lines, the tractor in the left one and a "P" sign on the right.
    const float line = std::max(2.0f, w * 0.015f);
    // The lines bound bays 0.46 of the width wide, whose centres lie at 0.29 and 0.75; the tractor
    // and the sign below use those centres.
    for (const float fraction : {0.06f, 0.52f, 0.98f}) {
        Shape(frame, area.x + w * fraction - line / 2, area.y + h * 0.1f, line, h * 0.8f, kPaint);
    }
    Shape(frame, area.x + w * 0.06f, area.y + h * 0.9f - line, w * 0.92f, line, kPaint);
    const float tractorHeight = h * 0.62f;
    // At most 0.4 of the width, which leaves 0.03 free on either side of the tractor in its bay.
    const float tractorWidth = std::min(w * 0.4f, tractorHeight * 1.5f);
    DrawTractor(frame,
                {area.x + w * 0.29f - tractorWidth / 2, area.y + h * 0.84f - tractorHeight, tractorWidth,
                 tractorHeight},
                paint);
    const float sign = std::min(w * 0.22f, h * 0.4f);
    SceneObject& plate =
        UiBuilder::Placed(frame, "sign", area.x + w * 0.75f - sign / 2, area.y + h * 0.3f, sign, sign);
    UiBuilder::Paint(plate, Color{0.15f, 0.4f, 0.85f, 1});
    UiBuilder::Write(UiBuilder::Stretched(plate, "letter"), "P", sign * 0.7f, kPaint);
}

void HouseAdArt::DrawField(SceneObject& frame, Box area, Color crop) {
    const float w = area.width;
    const float h = area.height;
    Shape(frame, area.x, area.y, w, h * 0.4f, kSky);
    Circle(frame, area.x + w * 0.85f, area.y + h * 0.14f, h * 0.09f, kSun);
    Shape(frame, area.x, area.y + h * 0.4f, w, h * 0.6f, kSoil);
    // Furrows behind the tractor, standing crop ahead of it.
    for (int row = 0; row < 4; ++row) {
        // Rows start at 0.46, 0.60, 0.74 and 0.88 of the height. The crop reaches 0.04 above its
        // row, so the first still begins below the horizon at 0.4.
        const float top = area.y + h * (0.46f + 0.14f * static_cast<float>(row));
        Shape(frame, area.x, top, w * 0.45f, h * 0.04f, kSoilDark);
        Shape(frame, area.x + w * 0.62f, top - h * 0.04f, w * 0.38f, h * 0.08f, crop, "");
    }
    const float tractorHeight = h * 0.55f;
    const float tractorWidth = std::min(w * 0.45f, tractorHeight * 1.5f);
    // The ad's colour goes to the crop here, so the tractor gets a fixed red, the same as the
    // default colour of HouseAd.
    DrawTractor(frame, {area.x + w * 0.3f, area.y + h * 0.9f - tractorHeight, tractorWidth, tractorHeight},
                Color{0.8f, 0.15f, 0.1f, 1});
}

void HouseAdArt::DrawCalendar(SceneObject& frame, Box area, Color accent) {
    const float w = area.width;
    const float h = area.height;
    Shape(frame, area.x, area.y, w, h, Color{0.99f, 0.93f, 0.78f, 1});
    // Bounded by the height too, so that in a wide frame the two rows of days still fit on the
    // sheet.
    const float sheetWidth = std::min(w * 0.6f, h * 0.9f);
    const float sheetHeight = h * 0.8f;
    const float left = area.x + w * 0.08f;
    const float top = area.y + h * 0.1f;
    Shape(frame, left, top, sheetWidth, sheetHeight, kPaper, "");
    Shape(frame, left, top, sheetWidth, sheetHeight * 0.22f, accent, "");
    // Seven days, the first ones ticked off.
    const float cell = sheetWidth / 4.6f;
    for (int day = 0; day < 7; ++day) {
        // Four days to a row: day 5 lands in column 1 of row 1. The last column ends at 0.3 + 3.3
        // + 0.85 = 4.45 cells, within the sheet's 4.6.
        const float cellX = left + cell * 0.3f + static_cast<float>(day % 4) * cell * 1.1f;
        const float cellY = top + sheetHeight * 0.3f + static_cast<float>(day / 4) * cell * 1.15f;
        Shape(frame, cellX, cellY, cell * 0.85f, cell * 0.85f, day < 3 ? Darker(accent, 0.9f) : kSteel, "");
    }
    // This is the radius. At its widest the coin spans 0.68 to 0.96 of the width, so it just meets
    // the widest sheet without covering it.
    const float coin = std::min(w * 0.14f, h * 0.22f);
    const float coinX = area.x + w * 0.82f;
    const float coinY = area.y + h * 0.55f;
    Circle(frame, coinX, coinY, coin, kHub);
    SceneObject& sign = UiBuilder::Placed(frame, "coinSign", coinX - coin, coinY - coin, 2 * coin, 2 * coin);
    UiBuilder::Write(sign, "$", coin * 1.2f, Darker(kHub, 0.55f));
}

}  // namespace furrow
