/*
 * Each call replaces both strip heights, raising negative ones to zero.
 */
#include "platform/ui/ui_safe_area.h"

#include <algorithm>

namespace furrow {

void UiSafeArea::Reserve(float top, float bottom) {
    top_ = std::max(0.0f, top);
    bottom_ = std::max(0.0f, bottom);
}

}  // namespace furrow
