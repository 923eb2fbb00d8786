#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/ui/canvas.h"

namespace furrow {

// The component of `object` when it is there and live (enabled on an active object), else null.
template <typename T>
const T* Live(const SceneObject& object) {
    const T* component = object.GetComponent<T>();
    return component != nullptr && component->IsLive() ? component : nullptr;
}

// The scene's live canvases in the order they draw: ascending sort order, scene order for equal
// ones. A canvas inside another object counts; one inside another canvas is part of that one.
std::vector<const Canvas*> CanvasesInDrawOrder(const Scene& scene);

}  // namespace furrow
