#include "platform/ui/image.h"

#include <algorithm>

namespace furrow {

void Image::Describe(TypeBuilder<Image>& type) {
    type.Field("color", &Image::color);
    type.Field("sprite", &Image::sprite);
    type.Field("filled", &Image::filled);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("fillAmount", &Image::fillAmount_);
    type.Field("raycastTarget", &Image::raycastTarget);
}

// Scene files may hold any number; the clamp happens on reading.
float Image::FillAmount() const {
    return fillAmount_ >= 0 ? std::min(fillAmount_, 1.0f) : 0.0f;
}

// NaN counts as empty.
void Image::SetFillAmount(float amount) {
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace furrow
