#pragma once

#include <cstddef>
#include <vector>

#include "platform/component.h"

namespace furrow {

// The components that take part in one per-frame phase, in the order they joined. Removal during
// iteration leaves a hole that is closed after the pass; components added during a pass first
// run in the next one.
class CallbackList {
public:
    explicit CallbackList(int Component::*slot) : slot_(slot) {}

    void Add(Component& component);
    void Remove(Component& component);
    bool Contains(const Component& component) const { return component.*slot_ >= 0; }
    std::size_t Size() const { return items_.size() - holes_; }

    template <class F>
    void ForEach(F&& visit) {
        ++depth_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = items_[i]) {
                visit(*component);
            }
        }
        --depth_;
        Compact();
    }

private:
    void Compact();

    int Component::*slot_;
    std::vector<Component*> items_;  // not owning; a component leaves before it goes
    std::size_t holes_ = 0;
    int depth_ = 0;
};

}  // namespace furrow
