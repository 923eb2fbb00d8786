#pragma once

#include <cstdint>
#include <string>

#include "platform/math_types.h"

namespace furrow {

// The value types of the ads facade. An adapter for a mobile ads SDK maps these one to one.

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Standard banner 320×50 and medium rectangle 300×250, in density-independent points.
enum class AdSize { Banner, MediumRectangle };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

enum class AppState { Foreground, Background };

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

enum class MaxAdContentRating { Unspecified, G, PG, T, MA };

// An ad request. The game's requests are empty: no keywords, no extras, no consent information.
struct AdRequest {};

struct RequestConfiguration {
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
};

struct InitializationStatus {
    bool ready = false;
};

struct AdError {
    std::string message;
};

// What an impression earned: `valueMicros` in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// What a filled ad shows (HouseAd sets them up): a headline, a line of text, a drawing by name
// with its main colour, and the words of its call to action.
struct HouseAdCreative {
    std::string headline;
    std::string line;
    std::string art;
    Color color;
    std::string action;
};

const char* AdFormatName(AdFormat format);
const char* AdPositionName(AdPosition position);

}  // namespace furrow
