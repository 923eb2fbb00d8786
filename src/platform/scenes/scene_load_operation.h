#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/scenes/scene_builder.h"

namespace furrow {

class SceneParser;

// The shared state of one scene load: prepared off the main thread (read, parse, build), handed
// over once `prepared` is set, then activated or failed on the main thread. Progress and the
// prepared flag are the only parts both threads touch.
class SceneLoadOperation {
public:
    SceneLoadOperation(std::string sceneName, int buildIndex)
        : sceneName_(std::move(sceneName)), buildIndex_(buildIndex) {}

    const std::string& SceneName() const { return sceneName_; }
    // -1 for scenes loaded from text.
    int BuildIndex() const { return buildIndex_; }

    // 0 to 1: preparation fills 0 to 0.9 (never more while activation waits), activation 1.
    float Progress() const;
    bool Prepared() const { return prepared_.load(std::memory_order_acquire); }
    bool Done() const { return done_; }
    bool Failed() const { return failed_; }
    bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    // Filled once done.
    const SceneErrors& Errors() const { return errors_; }

    // Worker side. `text` is the file's text (or `readErrors` why there is none).
    void Prepare(const std::string& file, const std::string& text, const SceneErrors& readErrors,
                 const SceneParser& parser, const SceneBuilder& builder);
    void RequestCancel() { cancel_.store(true, std::memory_order_relaxed); }
    // Tests: progress reported no higher than `cap` (activation waits while it is below 0.9).
    void SetProgressCap(float cap) { cap_.store(cap, std::memory_order_relaxed); }
    bool ReadyToActivate() const { return Prepared() && cap_.load(std::memory_order_relaxed) >= 0.9f; }

    // Main thread, once prepared.
    const BuiltScene& Result() const { return result_; }
    BuiltScene TakeResult() { return std::move(result_); }
    void Finish(bool failed, SceneErrors errors);

private:
    void RaisePreparation(float share);

    std::string sceneName_;
    int buildIndex_;
    std::atomic<float> preparation_{0};
    std::atomic<float> cap_{1};
    std::atomic<bool> prepared_{false};
    std::atomic<bool> cancel_{false};
    BuiltScene result_;  // written before `prepared_` is released
    bool allowActivation_ = true;
    bool done_ = false;
    bool failed_ = false;
    SceneErrors errors_;
};

}  // namespace furrow
