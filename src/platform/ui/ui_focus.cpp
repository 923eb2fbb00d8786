#include "platform/ui/ui_focus.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_raycaster.h"

namespace furrow {

namespace {

struct Placed {
    Selectable* selectable = nullptr;
    ScreenRect rect;
};

void CollectPressable(const Scene& scene, const SceneObject& object, Vec2 screenSize,
                      std::vector<Placed>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (Selectable* selectable = object.GetComponent<Selectable>();
        selectable != nullptr && UiRaycaster::BlockedReason(scene, object, screenSize).empty()) {
        out.push_back({selectable, UiLayout::ScreenRectOf(object, screenSize)});
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectPressable(scene, object.Child(i), screenSize, out);
    }
}

void SortIntoRows(std::vector<Placed>& placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.Center().y < b.rect.Center().y; });
    auto rowStart = placed.begin();
    while (rowStart != placed.end()) {
        const float rowBottom = rowStart->rect.Bottom();
        auto rowEnd = std::find_if(rowStart + 1, placed.end(),
                                   [rowBottom](const Placed& p) { return p.rect.Center().y >= rowBottom; });
        std::stable_sort(rowStart, rowEnd, [](const Placed& a, const Placed& b) {
            return a.rect.Center().x < b.rect.Center().x;
        });
        rowStart = rowEnd;
    }
}

}  // namespace

void UiFocus::Move(const Scene& scene, Vec2 screenSize, int step) {
    const std::vector<Selectable*> order = ReadingOrder(scene, screenSize);
    if (order.empty()) {
        focused_ = nullptr;
        return;
    }
    const auto count = static_cast<int>(order.size());
    const auto found = std::find(order.begin(), order.end(), focused_.Get());
    int next = step > 0 ? 0 : count - 1;
    if (found != order.end()) {
        next = ((static_cast<int>(found - order.begin()) + step) % count + count) % count;
    }
    focused_ = order[static_cast<std::size_t>(next)];
}

void UiFocus::Refresh(const Scene& scene, Vec2 screenSize) {
    const Selectable* focused = focused_.Get();
    if (focused != nullptr && !UiRaycaster::BlockedReason(scene, focused->Object(), screenSize).empty()) {
        focused_ = nullptr;
    }
}

std::vector<Selectable*> UiFocus::ReadingOrder(const Scene& scene, Vec2 screenSize) {
    std::vector<Selectable*> order;
    const std::vector<Canvas*> canvases = UiRaycaster::CanvasesInDrawOrder(scene);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<Placed> placed;
        CollectPressable(scene, (*canvas)->Object(), screenSize, placed);
        SortIntoRows(placed);
        for (const Placed& entry : placed) {
            order.push_back(entry.selectable);
        }
    }
    return order;
}

}  // namespace furrow
