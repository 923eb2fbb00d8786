/*
 * Starts value animations and forwards later changes to them. Each creator packs the owner, the
 * target, the start and end values and a closure that writes the value into one Start, and hands
 * it to the engine's TweenRunner, which does the stepping. The handle that comes back holds only
 * an id and a shared anchor to the runner, so each setter looks the runner up again and does
 * nothing once it is gone.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace furrow {

namespace {

TweenRunner& RunnerOf(Component& owner) {
    return owner.GetEngine().System<TweenRunner>();
}

}  // namespace

// The getter is called once, here, and not kept; only the setter lives on in the tween. The null
// target makes the runner use the owner as target.
Tween Tween::Float(Component& owner, const std::function<float()>& get, std::function<void(float)> set,
                   float end, double duration) {
    return RunnerOf(owner).Add({&owner, nullptr, get(), end, duration, std::move(set)});
}

Tween Tween::Int(Component& owner, const std::function<int()>& get, std::function<void(int)> set, int end,
                 double duration) {
    // Halves round away from zero, so 2.5 sets 3. The setter runs on every step, also when the
    // rounded number has not changed.
    auto apply = [set = std::move(set)](float value) { set(static_cast<int>(std::lround(value))); };
    return RunnerOf(owner).Add(
        {&owner, nullptr, static_cast<float>(get()), static_cast<float>(end), duration, std::move(apply)});
}

Tween Tween::SliderValue(Component& owner, Slider& slider, float end, double duration) {
    // The reference is used without a check because the runner ends the tween, before calling
    // this, once its target is gone.
    auto apply = [target = Ref<Slider>(slider)](float value) { target->SetValue(value); };
    return RunnerOf(owner).Add({&owner, &slider, slider.Value(), end, duration, std::move(apply)});
}

Tween Tween::FillAmount(Component& owner, Image& image, float end, double duration) {
    auto apply = [target = Ref<Image>(image)](float value) { target->SetFillAmount(value); };
    return RunnerOf(owner).Add({&owner, &image, image.FillAmount(), end, duration, std::move(apply)});
}

Tween Tween::Text(Component& owner, TextLabel& label, std::string endText, double duration,
                  const TextRevealOptions& options) {
    TweenRunner& runner = RunnerOf(owner);
    // Shared because At advances the reveal's random state, which a reveal captured by value in
    // this non-mutable lambda would not allow. The tween itself runs from 0 to 1, and its last
    // value of 1 makes At return the whole end text.
    auto reveal = std::make_shared<TextReveal>(label.text, std::move(endText), options, runner.NextSeed());
    auto apply = [target = Ref<TextLabel>(label), reveal](float progress) {
        target->text = reveal->At(progress);
    };
    return runner.Add({&owner, &label, 0.0f, 1.0f, duration, std::move(apply)});
}

int Tween::KillTweensOf(Component& target) {
    return RunnerOf(target).KillTweensOf(target);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRunner* runner = Runner()) {
        runner->SetEase(id_, ease);
    }
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRunner* runner = Runner()) {
        runner->SetSnapping(id_, snapping);
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (TweenRunner* runner = Runner()) {
        runner->SetRealTime(id_, realTime);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRunner* runner = Runner()) {
        runner->SetLoops(id_, loops, type);
    }
    return *this;
}

// Replaces a callback set earlier; a tween holds one of each kind.
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRunner* runner = Runner()) {
        runner->SetOnUpdate(id_, std::move(callback));
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRunner* runner = Runner()) {
        runner->SetOnComplete(id_, std::move(callback));
    }
    return *this;
}

void Tween::Kill() {
    if (TweenRunner* runner = Runner()) {
        runner->Kill(id_);
    }
}

bool Tween::IsActive() const {
    const TweenRunner* runner = Runner();
    return runner != nullptr && runner->IsActive(id_);
}

// Null for a default-made handle, which has no anchor, and after the runner's destructor has
// cleared the anchor's target.
TweenRunner* Tween::Runner() const {
    if (!runner_ || runner_->target == nullptr) {
        return nullptr;
    }
    return static_cast<TweenRunner*>(runner_->target);
}

}  // namespace furrow
