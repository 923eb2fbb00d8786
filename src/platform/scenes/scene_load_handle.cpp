/*
 * Answers for an empty handle with static empty values, since both accessors return references
 * that must outlive the call.
 */
#include "platform/scenes/scene_load_handle.h"

namespace furrow {

const std::string& SceneLoadHandle::SceneName() const {
    static const std::string none;
    return operation_ ? operation_->SceneName() : none;
}

const SceneErrors& SceneLoadHandle::Errors() const {
    static const SceneErrors none;
    return operation_ ? operation_->Errors() : none;
}

}  // namespace furrow
