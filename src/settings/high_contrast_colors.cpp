#include "settings/high_contrast_colors.h"

#include <algorithm>

#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace furrow {

namespace {

// A colour whose brightest channel stays below this counts as a dark part (the wheel's rim, the
// stick's ring); a strong red or blue with little green is a colour, not dark.
constexpr float kDarkValue = 0.4f;

}  // namespace

void HighContrastColors::Describe(TypeBuilder<HighContrastColors>& type) {
    (void)type;
}

Color HighContrastColors::Strong(Color color) {
    if (std::max({color.r, color.g, color.b}) < kDarkValue) {
        return {0, 0, 0, 1};
    }
    // Away from grey, then as bright as the brightest channel allows.
    const float mean = (color.r + color.g + color.b) / 3;
    Color strong{std::max(0.0f, mean + (color.r - mean) * 1.5f), std::max(0.0f, mean + (color.g - mean) * 1.5f),
                 std::max(0.0f, mean + (color.b - mean) * 1.5f), 1};
    const float brightest = std::max({strong.r, strong.g, strong.b});
    if (brightest > 0) {
        strong.r /= brightest;
        strong.g /= brightest;
        strong.b /= brightest;
    }
    return strong;
}

void HighContrastColors::OnCreate() {
    Collect(Object());
}

void HighContrastColors::OnFrame() {
    const DisplaySettings* display = GetEngine().FindSystem<DisplaySettings>();
    const bool strong = display != nullptr && display->highContrast;
    if (strong != strong_) {
        Apply(strong);
    }
}

void HighContrastColors::Collect(SceneObject& object) {
    if (Image* image = object.GetComponent<Image>()) {
        painted_.push_back({Ref<Image>(*image), {}, image->color});
    }
    if (TextLabel* label = object.GetComponent<TextLabel>()) {
        painted_.push_back({{}, Ref<TextLabel>(*label), label->color});
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i));
    }
}

void HighContrastColors::Apply(bool strong) {
    strong_ = strong;
    for (const Painted& painted : painted_) {
        if (Image* image = painted.image.Get()) {
            image->color = strong ? Strong(painted.authored) : painted.authored;
        }
        if (TextLabel* label = painted.label.Get()) {
            label->color = strong ? Color{1, 1, 1, 1} : painted.authored;
        }
    }
}

}  // namespace furrow
