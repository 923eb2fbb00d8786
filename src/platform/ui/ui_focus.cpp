/*
 * Keeps one focused control and moves it through a list that each Move rebuilds from the scene, so
 * no order is kept between calls. ReadingOrder takes the canvases from UiRaycaster, collects the
 * controls for which BlockedReason is empty and sorts them into rows; Move finds the current focus
 * in that list and steps from there. When the step would leave the focused control's scroll view,
 * RevealInScrollView scrolls first and compares fresh lists with the one from before. Refresh
 * applies the same BlockedReason test to the focused control alone.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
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
    // BlockedReason can run a hit test over the whole scene for each control, so building this
    // list costs far more than a plain walk of the tree.
    if (Selectable* selectable = object.GetComponent<Selectable>();
        selectable != nullptr && UiRaycaster::BlockedReason(scene, object, screenSize).empty()) {
        out.push_back({selectable, UiLayout::ScreenRectOf(object, screenSize)});
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectPressable(scene, object.Child(i), screenSize, out);
    }
}

// Rows are cut from the list sorted by centre height. If the highest control spans y 100 to 140,
// one centred at 135 joins its row and one centred at 140 starts the next. Stable sorting leaves
// controls with equal centres in hierarchy order.
void SortIntoRows(std::vector<Placed>& placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.Center().y < b.rect.Center().y; });
    auto rowStart = placed.begin();
    while (rowStart != placed.end()) {
        const float rowBottom = rowStart->rect.Bottom();
        // Searching from rowStart + 1 keeps at least one control in each row, so the loop advances
        // even when a control has no height.
        auto rowEnd = std::find_if(rowStart + 1, placed.end(),
                                   [rowBottom](const Placed& p) { return p.rect.Center().y >= rowBottom; });
        std::stable_sort(rowStart, rowEnd, [](const Placed& a, const Placed& b) {
            return a.rect.Center().x < b.rect.Center().x;
        });
        rowStart = rowEnd;
    }
}

// The scroll view that `object` lies in on its canvas, if any.
ScrollView* ScrollViewOf(const SceneObject& object) {
    for (const SceneObject* current = object.Parent(); current != nullptr; current = current->Parent()) {
        if (ScrollView* view = current->GetComponent<ScrollView>(); view != nullptr && view->Enabled()) {
            return view;
        }
        if (current->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

// Keeps the order of the list it is given. Only the nearest enabled scroll view counts, so
// controls of a view nested inside `view` are left out.
std::vector<Selectable*> ShowingIn(const std::vector<Selectable*>& order, const ScrollView& view) {
    std::vector<Selectable*> showing;
    for (Selectable* selectable : order) {
        if (ScrollViewOf(selectable->Object()) == &view) {
            showing.push_back(selectable);
        }
    }
    return showing;
}

// Canvas units a scroll view moves per try while looking for its next control.
constexpr float kRevealStep = 10;

// Compares heights only, because the reveal scrolls vertically and could not bring in an entry
// that sticks out sideways.
bool WhollyInside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.y >= outer.y && inner.Bottom() <= outer.Bottom();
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
    // Used when the focus is empty, destroyed or no longer in the list.
    int next = step > 0 ? 0 : count - 1;
    if (found != order.end()) {
        // The second modulo handles stepping back from the start: with 5 controls, index 0 and
        // step -1 give -1, then 4, and -1 % 5 alone would be a negative index.
        next = ((static_cast<int>(found - order.begin()) + step) % count + count) % count;
        ScrollView* view = ScrollViewOf((*found)->Object());
        if (view != nullptr && ScrollViewOf(order[static_cast<std::size_t>(next)]->Object()) != view) {
            if (Selectable* revealed = RevealInScrollView(scene, screenSize, *view, step)) {
                focused_ = revealed;
                return;
            }
        }
    }
    focused_ = order[static_cast<std::size_t>(next)];
}

Selectable* UiFocus::RevealInScrollView(const Scene& scene, Vec2 screenSize, ScrollView& view, int step) {
    // The snapshot is taken before any scrolling and stays fixed, so a control counts as revealed
    // only if it was not showing at the start.
    const std::vector<Selectable*> before = ShowingIn(ReadingOrder(scene, screenSize), view);
    const float direction = step > 0 ? 1.0f : -1.0f;
    // Bounds the loop by the distance there is to scroll: an overflow of 95 units gives 9 + 2 = 11
    // tries, or 110 units.
    const int tries = static_cast<int>(view.Overflow(screenSize) / kRevealStep) + 2;
    // The inner loop below shares this counter, so an entry taller than the view, which can never
    // be wholly inside, still ends the scrolling.
    for (int i = 0; i < tries; ++i) {
        const float position = view.VerticalNormalizedPosition();
        view.ScrollBy(direction * kRevealStep, screenSize);
        // An unchanged position means that the view is at its end; Move then uses the control it
        // chose before the scroll.
        if (view.VerticalNormalizedPosition() == position) {
            return nullptr;
        }
        std::vector<Selectable*> revealed;
        for (Selectable* selectable : ShowingIn(ReadingOrder(scene, screenSize), view)) {
            if (std::find(before.begin(), before.end(), selectable) == before.end()) {
                revealed.push_back(selectable);
            }
        }
        if (!revealed.empty()) {
            Selectable* next = step > 0 ? revealed.front() : revealed.back();
            // On until the whole entry shows, as far as the view goes.
            for (; i < tries && !WhollyInside(UiLayout::ScreenRectOf(next->Object(), screenSize),
                                              UiLayout::ScreenRectOf(view.Object(), screenSize));
                 ++i) {
                view.ScrollBy(direction * kRevealStep, screenSize);
            }
            return next;
        }
    }
    return nullptr;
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
    // Draw order is bottom first, so it is walked backwards. Rows are sorted per canvas and never
    // mix controls of two canvases.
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
