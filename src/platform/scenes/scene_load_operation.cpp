/*
 * Runs the preparation of one load and turns its stages into a progress value. Prepare raises a
 * share from 0 to 1 as parsing and building advance, then publishes the result by setting
 * prepared_. Finish later settles the outcome that Progress, Done and Failed report.
 */
#include "platform/scenes/scene_load_operation.h"

#include <algorithm>

#include "platform/scenes/scene_parser.h"

namespace furrow {

namespace {
// Shares of the preparation: reading, then parsing, then building.
constexpr float kReadShare = 0.05f;
constexpr float kParseShare = 0.25f;
constexpr float kHeldProgress = 0.9f;
}  // namespace

float SceneLoadOperation::Progress() const {
    // A failed load keeps the share it had reached instead of jumping to 1, so one refused before
    // any preparation stays at 0.
    if (done_) {
        return failed_ ? std::min(preparation_.load(std::memory_order_relaxed) * kHeldProgress, kHeldProgress)
                       : 1.0f;
    }
    const float prepared = preparation_.load(std::memory_order_relaxed) * kHeldProgress;
    return std::min(prepared, cap_.load(std::memory_order_relaxed));
}

void SceneLoadOperation::RaisePreparation(float share) {
    // A failed exchange reloads current, so the loop ends once the share is stored or a higher one
    // is already there.
    float current = preparation_.load(std::memory_order_relaxed);
    while (share > current &&
           !preparation_.compare_exchange_weak(current, share, std::memory_order_relaxed)) {
    }
}

void SceneLoadOperation::Prepare(const std::string& file, const std::string& text,
                                 const SceneErrors& readErrors, const SceneParser& parser,
                                 const SceneBuilder& builder) {
    RaisePreparation(kReadShare);
    if (!readErrors.empty()) {
        result_.errors = readErrors;
    } else if (!cancel_.load(std::memory_order_relaxed)) {
        SceneDescription description;
        result_.errors = parser.ParseScene(text, file, description);
        RaisePreparation(kParseShare);
        // Cancelling is looked at only between stages; a parse or build under way runs to its end.
        if (result_.errors.empty() && !cancel_.load(std::memory_order_relaxed)) {
            result_ = builder.Build(std::move(description), [this](float share) {
                // A half-finished build gives 0.25 + 0.75 * 0.5 = 0.625, which Progress shows as
                // 0.5625.
                RaisePreparation(kParseShare + (1.0f - kParseShare) * std::clamp(share, 0.0f, 1.0f));
            });
        }
    }
    RaisePreparation(1.0f);
    // Must come after the last write to result_: the release pairs with the acquire in Prepared,
    // so a thread that sees the flag also sees the result.
    prepared_.store(true, std::memory_order_release);
}

void SceneLoadOperation::Finish(bool failed, SceneErrors errors) {
    done_ = true;
    failed_ = failed;
    errors_ = std::move(errors);
}

}  // namespace furrow
