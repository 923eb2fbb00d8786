#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/text_reveal.h"

namespace furrow {

class Component;
class Image;
class Slider;
class TextLabel;
class TweenRunner;

// A value animation, and the handle to it. The creators start the tween at once; the setters
// configure it and return the handle, so a tween reads as one chain:
//
//     t = Tween::Int(*this, [this] { return countdown; }, [this](int v) { countdown = v; }, 1, 3)
//             .SetEase(Ease::Linear)
//             .SetRealTime()
//             .OnComplete(&HoldComplete);
//
// Every tween has an owner: the component that started it and whose code its setter and callbacks
// reach. A tween whose owner or target is destroyed is killed without completing. Tweens advance
// once per frame in the engine's tween phase (after delayed calls), by the frame's scaled time or,
// with SetRealTime, its real time. A tween first advances in the frame after the one it was started
// in, so a 3-second tween completes 3 seconds after its start; a duration of 0 completes on its
// first update. The value starts from the target's value at the moment of creation. Without
// SetEase the ease is OutQuad (kDefaultEase). On completion the end value is set exactly, then the
// on-update callback runs, then the on-complete callback.
//
// A default-made handle refers to nothing; handles stay safe to use after their tween ended (and
// after the engine is gone): they then do nothing.
class Tween {
public:
    Tween() = default;

    // Animates a float through a getter and a setter of `owner`.
    static Tween Float(Component& owner, const std::function<float()>& get, std::function<void(float)> set,
                       float end, double duration);
    // Animates an int through a getter and a setter of `owner`; the value is rounded to the nearest
    // whole number at each step.
    static Tween Int(Component& owner, const std::function<int()>& get, std::function<void(int)> set, int end,
                     double duration);
    // Animates a slider's value (clamped by the slider; its value-changed event fires).
    static Tween SliderValue(Component& owner, Slider& slider, float end, double duration);
    // Animates an image's fill amount (0..1).
    static Tween FillAmount(Component& owner, Image& image, float end, double duration);
    // Reveals `endText` on a label over the duration, from the label's current text.
    static Tween Text(Component& owner, TextLabel& label, std::string endText, double duration,
                      const TextRevealOptions& options = {});

    // Kills every running tween whose target is `target` (for float and int tweens the target is
    // their owner), without completing them. Returns how many were killed.
    static int KillTweensOf(Component& target);

    Tween& SetEase(Ease ease);
    // Rounds every value to the nearest whole number before it is set.
    Tween& SetSnapping(bool snapping = true);
    // Follows real time, unaffected by the engine time scale.
    Tween& SetRealTime(bool realTime = true);
    // Runs the tween `loops` times in a row (-1: for ever, never completing); on-complete runs after
    // the last loop. 1, the default, runs it once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs after every change of the value (each frame while the tween runs, and at completion).
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; the on-complete callback does not run.
    void Kill();
    // Started and not yet completed or killed.
    bool IsActive() const;

    std::uint64_t Id() const { return id_; }

private:
    friend class TweenRunner;
    Tween(std::shared_ptr<LifeAnchor> runner, std::uint64_t id) : runner_(std::move(runner)), id_(id) {}

    TweenRunner* Runner() const;

    std::shared_ptr<LifeAnchor> runner_;
    std::uint64_t id_ = 0;
};

}  // namespace furrow
