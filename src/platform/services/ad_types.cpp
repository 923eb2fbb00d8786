/*
 * Turns ad formats and positions into fixed lower-case names. The results are string literals, so
 * callers may keep the pointers and must not free them.
 */
#include "platform/services/ad_types.h"

namespace furrow {

// The words are spelled like the format keys of ad-network.json, with an underscore in "app_open".
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "?";
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
        case AdPosition::Center:
            return "center";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace furrow
