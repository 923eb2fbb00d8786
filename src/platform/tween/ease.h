#pragma once

#include <string_view>

namespace furrow {

// How a tween's progress (0 at its start, 1 at its end) maps onto its value. The "back" eases
// overshoot: they briefly leave 0..1 (about -0.1 or 1.1). A tween that sets no ease uses OutQuad.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// What a looping tween does at the end of each loop but the last.
enum class LoopType {
    Restart,  // jumps back to the start value
    Yoyo,     // runs back towards the start value, then forth again
};

// The tween facility's default ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress `t` (clamped to 0..1); exactly 0 at 0 and 1 at 1 for every ease.
float ApplyEase(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace furrow
