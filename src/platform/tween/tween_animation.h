#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/type_builder.h"

namespace furrow {

// What a TweenAnimation moves. Stored as int in scene files.
enum class TweenAnimationKind {
    Scale,  // the object's local scale, `from` to `to`
    Fade,   // the alpha of the object's TextLabel and Image colours, `from.x` to `to.x`
    Move,   // the offset of the object's UiRect in canvas units, `from.x, from.y` to `to.x, to.y`
};

// An animation set up in the scene rather than in code: a warning text that pulses, a badge that
// slides in. It plays from its beginning whenever its object is shown (with `playOnEnable`), stops
// when the object is hidden, and game code restarts it with Restart. The eases that overshoot
// carry the value past `to` on the way.
class TweenAnimation : public Component {
public:
    TweenAnimationKind kind = TweenAnimationKind::Scale;
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};
    // Seconds of one run, in scaled time unless `realTime`.
    float duration = 1;
    Ease ease = kDefaultEase;
    // Runs in a row; -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool playOnEnable = true;

    static void Describe(TypeBuilder<TweenAnimation>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // Sets the start state at once and plays from the beginning, dropping a run in progress.
    void Restart();
    // Stops where it is, without completing.
    void Stop();
    bool IsPlaying() const { return tween_.IsActive(); }

private:
    void Apply(float progress);

    Tween tween_;
};

}  // namespace furrow
