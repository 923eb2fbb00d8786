/*
 * Plays an animation described by scene fields on the object's scale, colour alpha or offset. One
 * float tween runs a progress from 0 to 1, and each step blends `from` and `to` by it and writes
 * the result to the object. Enabling, disabling and the Restart and Stop operations all work
 * through that single tween handle.
 */
#include "platform/tween/tween_animation.h"

#include <glm/common.hpp>

#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& type) {
    type.Field("kind", &TweenAnimation::kind);
    type.Field("from", &TweenAnimation::from);
    type.Field("to", &TweenAnimation::to);
    type.Field("duration", &TweenAnimation::duration);
    type.Field("ease", &TweenAnimation::ease);
    type.Field("loops", &TweenAnimation::loops);
    type.Field("loopType", &TweenAnimation::loopType);
    type.Field("realTime", &TweenAnimation::realTime);
    type.Field("playOnEnable", &TweenAnimation::playOnEnable);
    type.Operation("Restart", &TweenAnimation::Restart);
    type.Operation("Stop", &TweenAnimation::Stop);
}

void TweenAnimation::OnEnable() {
    if (playOnEnable) {
        Restart();
    }
}

// A hidden animation would only spend frames; showing the object again starts it afresh.
void TweenAnimation::OnDisable() {
    Stop();
}

void TweenAnimation::Restart() {
    // The old tween must go first, or two tweens would write the same property each frame.
    // Apply(0) then shows the start state at once, since the new tween does not advance before the
    // next frame.
    Stop();
    Apply(0);
    tween_ = Tween::Float(
                 *this, [] { return 0.0f; }, [this](float progress) { Apply(progress); }, 1, duration)
                 .SetEase(ease)
                 .SetLoops(loops, loopType)
                 .SetRealTime(realTime);
}

void TweenAnimation::Stop() {
    tween_.Kill();
    tween_ = {};
}

void TweenAnimation::Apply(float progress) {
    // The progress arrives already eased and may leave 0..1, where mix extrapolates: from 1 to 2
    // at 1.1 gives 2.1.
    const Vec3 value = glm::mix(from, to, progress);
    switch (kind) {
        case TweenAnimationKind::Scale:
            Object().SetLocalScale(value);
            break;
        case TweenAnimationKind::Fade:
            // Both components are faded when the object has both; one that is absent is skipped.
            if (TextLabel* label = Object().GetComponent<TextLabel>()) {
                label->color.a = value.x;
            }
            if (Image* image = Object().GetComponent<Image>()) {
                image->color.a = value.x;
            }
            break;
        case TweenAnimationKind::Move:
            if (UiRect* rect = Object().GetComponent<UiRect>()) {
                rect->offset = {value.x, value.y};
            }
            break;
    }
}

}  // namespace furrow
