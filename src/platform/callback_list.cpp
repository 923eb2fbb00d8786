/*
 * Stores each member's index in the component itself, through slot_, so joining twice changes
 * nothing and leaving needs no search.
 */
#include "platform/callback_list.h"

namespace furrow {

void CallbackList::Add(Component& component) {
    if (component.*slot_ >= 0) {
        return;
    }
    component.*slot_ = static_cast<int>(items_.size());
    items_.push_back(&component);
}

void CallbackList::Remove(Component& component) {
    int slot = component.*slot_;
    if (slot < 0) {
        return;
    }
    items_[static_cast<std::size_t>(slot)] = nullptr;
    component.*slot_ = -1;
    ++holes_;
    Compact();
}

void CallbackList::Compact() {
    // With 8 entries the first hole waits (1 * 4 < 8) and the second starts the clean-up; a
    // running ForEach postpones it because it walks items_ by index.
    if (depth_ > 0 || holes_ == 0 || holes_ * 4 < items_.size()) {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : items_) {
        if (component != nullptr) {
            component->*slot_ = static_cast<int>(kept);
            items_[kept++] = component;
        }
    }
    items_.resize(kept);
    holes_ = 0;
}

}  // namespace furrow
