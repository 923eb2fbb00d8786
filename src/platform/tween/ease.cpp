/*
 * Turns linear progress into eased progress by closed formulas, and gives each ease its name as
 * text. The curves hold no state, so the same ease and progress give the same result in any order
 * of calls. In-out curves are two halves that meet at 0.5.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow {

namespace {

// Overshoot of the back eases (the customary 1.70158, about 10 %).
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4 * t * t * t;
            }
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine:
            // kHalfPi is rounded, so its cosine need not be exactly 0; the end is returned
            // directly.
            return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return t >= 1 ? 1 : std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return t >= 1 ? 1 : 0.5f * (1 - std::cos(t * 2 * kHalfPi));
        case Ease::InBack:
            // Negative until t reaches about 0.63: t = 0.5 gives about -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float s = 2 * t;
                return 0.5f * s * s * ((kBackInOut + 1) * s - kBackInOut);
            }
            // The second half runs s from -1 to 0; at t = 0.5 the outer bracket is -1 + 2, which
            // gives 0.5.
            const float s = 2 * t - 2;
            return 0.5f * (s * s * ((kBackInOut + 1) * s + kBackInOut) + 2);
        }
    }
    // A value that is none of the enumerators matches no case and eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
    }
    return "?";
}

}  // namespace furrow
