/*
 * Places the active children of a container in lines, like words on a page, each time the page is
 * enabled. LayOutRows makes one pass with a running position and the height of the tallest row in
 * the line, then sets the container's height from them. Call it again after rows are shown, hidden
 * or resized while the page stays enabled.
 */
#include "settings/settings_page.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

void SettingsPage::Describe(TypeBuilder<SettingsPage>& type) {
    type.Field("content", &SettingsPage::content).Required();
    type.Field("rowGap", &SettingsPage::rowGap);
    type.Operation("LayOutRows", &SettingsPage::LayOutRows);
}

void SettingsPage::OnEnable() {
    LayOutRows();
}

void SettingsPage::LayOutRows() {
    UiRect* area = content->GetComponent<UiRect>();
    if (area == nullptr) {
        return;
    }
    // The settings panel has a fixed size, so the content's width is the same in every window.
    const float width = UiLayout::CanvasRectOf(*content, Canvas::kReferenceSize).width;
    float x = 0;
    float y = 0;
    float lineHeight = 0;
    for (int i = 0; i < content->ChildCount(); ++i) {
        SceneObject& row = content->Child(i);
        UiRect* rect = row.GetComponent<UiRect>();
        if (!row.ActiveSelf() || rect == nullptr) {
            continue;
        }
        const float rowWidth = rect->size.x > 0 ? rect->size.x : width;
        // The first row of a line is placed even if it is too wide, which avoids an empty line.
        // With width 400 and gap 8, two rows of 196 share a line, as 204 + 196 = 400; a third
        // would start at 408 and wraps. The half unit absorbs rounding.
        if (x > 0 && x + rowWidth > width + 0.5f) {
            x = 0;
            y += lineHeight + rowGap;
            lineHeight = 0;
        }
        rect->anchorMin = {0, 0};
        // A row without a width of its own is anchored from edge to edge, so its size.x has to be
        // 0 to match the content exactly.
        rect->anchorMax = {rect->size.x > 0 ? 0.0f : 1.0f, 0};
        rect->pivot = {0, 0};
        rect->offset = {x, y};
        if (rect->size.x <= 0) {
            rect->size.x = 0;
        }
        x += rowWidth + rowGap;
        lineHeight = std::max(lineHeight, rect->size.y);
    }
    // The last line adds its height but no gap; with no rows placed the height is 0.
    area->size.y = y + lineHeight;
}

}  // namespace furrow
