#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/callback_guard.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace furrow {

// An event of a UI control that game code listens to ("value changed"). Each listener belongs to a
// component and is dropped once that component is destroyed, so a listener never outlives the
// code it calls. A listener that throws is logged with its owner's path; the others still run.
template <class... Args>
class UiEvent {
public:
    void AddListener(Component& owner, std::function<void(Args...)> listener) {
        listeners_.push_back({Ref<Component>(owner), std::move(listener)});
    }
    void RemoveListeners(const Component& owner) {
        std::erase_if(listeners_,
                      [&owner](const Listener& listener) { return listener.owner.Get() == &owner; });
    }
    void RemoveAllListeners() { listeners_.clear(); }

    // Listeners added while the event runs first hear the next one.
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Listener& listener) { return !listener.owner; });
        const std::vector<Listener> current = listeners_;
        for (const Listener& listener : current) {
            if (Component* owner = listener.owner.Get()) {
                GuardedCall(owner->GetLog(), *owner, "UI event listener", [&] { listener.call(args...); });
            }
        }
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Listener& listener : listeners_) {
            count += listener.owner ? 1 : 0;
        }
        return count;
    }

private:
    struct Listener {
        Ref<Component> owner;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace furrow
