#pragma once

#include <memory>
#include <string>

#include "platform/scenes/scene_load_operation.h"

namespace furrow {

// What SceneLoader hands out for one load: progress 0 to 1, done, and the activation gate. Copies
// share the load; an empty handle reports progress 0 and never done. Main thread only.
class SceneLoadHandle {
public:
    SceneLoadHandle() = default;
    explicit SceneLoadHandle(std::shared_ptr<SceneLoadOperation> operation)
        : operation_(std::move(operation)) {}

    // Rises from 0 to 0.9 while the scene is prepared and stays at 0.9 while activation is held
    // back; 1 once the scene has replaced the previous one.
    float Progress() const { return operation_ ? operation_->Progress() : 0.0f; }
    // True once the new scene is live, or once the load has failed.
    bool Done() const { return operation_ && operation_->Done(); }
    // The scene had errors (see Errors) or was not in the build; the previous scene stays.
    bool Failed() const { return operation_ && operation_->Failed(); }
    // Allowed unless held back; may change at any time before the scene comes in.
    bool AllowActivation() const { return operation_ && operation_->AllowActivation(); }
    void SetAllowActivation(bool allow) {
        if (operation_) {
            operation_->SetAllowActivation(allow);
        }
    }
    const std::string& SceneName() const;
    const SceneErrors& Errors() const;

    explicit operator bool() const { return operation_ != nullptr; }
    const std::shared_ptr<SceneLoadOperation>& Operation() const { return operation_; }

private:
    std::shared_ptr<SceneLoadOperation> operation_;
};

}  // namespace furrow
