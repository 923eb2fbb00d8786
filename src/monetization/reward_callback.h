#pragma once

#include <functional>
#include <utility>

#include "platform/component.h"
#include "platform/ref.h"

namespace furrow {

// What to do when a rewarded ad earns its reward, and the component it belongs to. A callback can
// wait through several ads (one closed early stays pending) and outlive its scene; once its owner
// is destroyed it is skipped, so it never touches a level that is gone.
struct RewardCallback {
    RewardCallback() = default;
    RewardCallback(Component& owner, std::function<void()> onEarned)
        : owner(owner), onEarned(std::move(onEarned)) {}

    Ref<Component> owner;
    std::function<void()> onEarned;

    bool OwnerAlive() const { return static_cast<bool>(owner); }
};

}  // namespace furrow
