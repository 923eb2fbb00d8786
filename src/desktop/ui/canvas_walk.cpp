/*
 * Gathers a scene's live canvases by a depth-first walk from each root and then sorts them by sort
 * order.
 */
#include "desktop/ui/canvas_walk.h"

#include <algorithm>

namespace furrow {

namespace {

void CollectCanvases(const SceneObject& object, std::vector<const Canvas*>& canvases) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = Live<Canvas>(object)) {
        canvases.push_back(canvas);
        // The walk ends at a live canvas, but goes on below one whose component is disabled.
        return;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectCanvases(object.Child(i), canvases);
    }
}

}  // namespace

std::vector<const Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<const Canvas*> canvases;
    for (int i = 0; i < scene.RootCount(); ++i) {
        CollectCanvases(scene.Root(i), canvases);
    }
    // Stable, so that equal sort orders keep the order of the walk.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace furrow
