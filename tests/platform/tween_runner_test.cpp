// Tweens over the engine's frame loop: timing, snapping, scaled and real time, killing, lifetimes.
#include "platform/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace furrow {
namespace {

// Runs tweens on a real engine, tick by tick, and checks the values they write, the callbacks they
// fire and how many are left running. The fixture supplies a component that owns the tweens, and a
// bar whose slider and image serve as targets. A tween does nothing when it is created: each
// engine tick advances it, writes the value and then calls back. It ends by completing, by being
// killed, by a throwing callback, or with the death of its owner or target.
constexpr double kFrame = 0.1;

// Owns the tweens in these tests and holds plain values for getter and setter tweens, which have
// no target component.
class Holder : public Component {
public:
    float value = 0;
    int countdown = 3;
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        engine.GetLog().Mute();
        // Captured although muted, so that a test can count what was logged.
        engine.GetLog().StartCapture();
        holder = &engine.GetScene().CreateObject("Holder").AddComponent<Holder>();
        SceneObject& bar = engine.GetScene().CreateObject("Bar");
        slider = &bar.AddComponent<Slider>();
        slider->maxValue = 100;
        image = &bar.AddComponent<Image>();
        image->SetFillAmount(0);
    }

    // The start value comes from the getter, so a test sets holder->value before calling this. The
    // ease stays the default unless the caller chains SetEase.
    Tween FloatTo(float end, double duration) {
        return Tween::Float(
            *holder, [this] { return holder->value; }, [this](float v) { holder->value = v; }, end, duration);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }
    std::size_t Running() { return engine.System<TweenRunner>().Count(); }

    Engine engine;
    Holder* holder = nullptr;
    Slider* slider = nullptr;
    Image* image = nullptr;
};

TEST_F(TweenTest, AdvancesFromTheFrameAfterItsStartAndEndsExactlyOnTime) {
    int updates = 0;
    int completions = 0;
    Tween tween = FloatTo(10, 0.5).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
        EXPECT_EQ(holder->value, 10.0f);  // the end value is set before on-complete runs
    });
    Frames(1);
    // 0.1 s of 0.5 s is a fifth of the way to 10.
    EXPECT_FLOAT_EQ(holder->value, 2.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(holder->value, 8.0f);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(holder->value, 10.0f);
    // The frame that completes the tween also counts as an update.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, StartedInsideAFrameWaitsForTheNextOne) {
    // A tween started by game code during a frame has not lived through that frame's time step.
    class Starter : public Component {
    public:
        Holder* target = nullptr;

    protected:
        void OnFrame() override {
            // The count is already 1 inside the first tick, so the tween starts there and only
            // once.
            if (GetTime().frameCount == 1) {
                Tween::Float(
                    *target, [] { return 0.0f; }, [this](float v) { target->value = v; }, 1, 0.2)
                    .SetEase(Ease::Linear);
            }
        }
    };
    engine.GetScene().CreateObject("Starter").AddComponent<Starter>().target = holder;
    Frames(1);
    EXPECT_EQ(holder->value, 0.0f);
    Frames(1);
    // 0.1 s of 0.2 s. Had the starting frame counted, this value would have shown one frame
    // earlier.
    EXPECT_FLOAT_EQ(holder->value, 0.5f);
    Frames(1);
    EXPECT_EQ(holder->value, 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(100, 1.0);
    Frames(5);
    // OutQuad half-way: 1 - 0.5 * 0.5 = 0.75 of 100.
    EXPECT_NEAR(holder->value, 75.0f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    bool completed = false;
    Tween::SliderValue(*holder, *slider, 100, 0).SetSnapping().OnComplete([&] { completed = true; });
    // Even with no duration the tween waits for a tick, which leaves time to chain OnComplete
    // before it can fire.
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(slider->Value(), 100.0f);
}

TEST_F(TweenTest, SnappingSetsOnlyWholeNumbers) {
    std::vector<float> seen;
    slider->SetValue(3);
    Tween::SliderValue(*holder, *slider, 47, 0.7).SetSnapping().OnUpdate([&] {
        seen.push_back(slider->Value());
    });
    Frames(7);
    ASSERT_EQ(seen.size(), 7u);
    for (float value : seen) {
        EXPECT_EQ(value, std::round(value));
    }
    EXPECT_EQ(seen.back(), 47.0f);
    // The first frame is 1/7 of the way; OutQuad makes that about 0.265 of the 44 between 3 and
    // 47, so some 14.7 before snapping.
    EXPECT_GT(seen.front(), 3.0f);
}

TEST_F(TweenTest, IntTweenRoundsEachStep) {
    std::vector<int> seen;
    Tween::Int(
        *holder, [this] { return holder->countdown; },
        [&](int v) {
            holder->countdown = v;
            seen.push_back(v);
        },
        1, 3.0)
        .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(seen.front(), 3);
    EXPECT_EQ(seen.back(), 1);
    // The value falls by 2 in 3 s, passing 2.5 at 0.75 s and 1.5 at 2.25 s. Frames 8 to 22 lie
    // between, which makes 15; the setter runs every frame, even when the number stays the same.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 2), 15);  // 2 from 0.75 s to 2.25 s
}

TEST_F(TweenTest, ScaledTweenHaltsAtTimeScaleZeroWhileARealTimeTweenRunsOn) {
    Tween scaled = FloatTo(1, 1.0).SetEase(Ease::Linear);
    Tween real = Tween::FillAmount(*holder, *image, 1, 1.0).SetEase(Ease::Linear).SetRealTime();
    Frames(2);
    engine.GetTime().timeScale = 0;
    Frames(4);
    EXPECT_FLOAT_EQ(holder->value, 0.2f);
    // The real-time tween has lived through all six frames, the scaled one only through the first
    // two.
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.6f);
    Frames(4);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(image->FillAmount(), 1.0f);
    EXPECT_TRUE(scaled.IsActive());
    engine.GetTime().timeScale = 0.5f;
    Frames(4);
    // Four frames at half speed add 0.2 to the 0.2 reached before the halt.
    EXPECT_FLOAT_EQ(holder->value, 0.4f);
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
    bool completed = false;
    Tween tween = FloatTo(1, 1.0).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(3);
    tween.Kill();
    Frames(20);
    EXPECT_FALSE(completed);
    // Killing leaves the value where the third frame put it, neither reset nor finished.
    EXPECT_FLOAT_EQ(holder->value, 0.3f);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();  // a second kill, and setters on a dead tween, do nothing
    tween.SetEase(Ease::InBack).OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillTweensOfATargetLeavesTheOthers) {
    bool fillCompleted = false;
    bool otherCompleted = false;
    Tween::FillAmount(*holder, *image, 1, 1.0).OnComplete([&] { fillCompleted = true; });
    Tween::FillAmount(*holder, *image, 0.5f, 2.0).OnComplete([&] { fillCompleted = true; });
    Tween::SliderValue(*holder, *slider, 50, 0.5).OnComplete([&] { otherCompleted = true; });
    Frames(2);
    EXPECT_EQ(Tween::KillTweensOf(*image), 2);
    // Read after the kill, so a later write by either image tween would show. The 25 frames that
    // follow outlast both durations.
    const float fill = image->FillAmount();
    Frames(25);
    EXPECT_FALSE(fillCompleted);
    EXPECT_EQ(image->FillAmount(), fill);
    EXPECT_TRUE(otherCompleted);
}

TEST_F(TweenTest, DeathOfTargetOrOwnerKillsWithoutCompleting) {
    struct Case {
        const char* name;
        bool destroyOwner;
    };
    for (const Case& c : {Case{"target", false}, Case{"owner", true}}) {
        // Each pass destroys one of its objects, so it needs a fresh owner and target.
        SceneObject& ownerObject = engine.GetScene().CreateObject("Owner");
        Holder& owner = ownerObject.AddComponent<Holder>();
        SceneObject& bar = engine.GetScene().CreateObject("OtherBar");
        Slider& target = bar.AddComponent<Slider>();
        target.maxValue = 10;
        bool completed = false;
        int updates = 0;
        Tween tween = Tween::SliderValue(owner, target, 10, 1.0).OnUpdate([&] { ++updates; }).OnComplete([&] {
            completed = true;
        });
        Frames(2);
        engine.GetScene().Destroy(c.destroyOwner ? ownerObject : bar);
        // Enough frames to finish the 1 s tween, had it lived.
        Frames(20);
        EXPECT_FALSE(completed) << c.name;
        // Destruction takes effect at the end of the frame, after that frame's tween phase.
        EXPECT_EQ(updates, 3) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, NewerTweenOnOneValueShowsAndCallbacksMayStartOrKillTweens) {
    // Two tweens on one bar, as after a second browse in the garage: the newer one's value shows.
    Tween::SliderValue(*holder, *slider, 80, 0.5).SetSnapping();
    Frames(2);
    Tween second;
    Tween::SliderValue(*holder, *slider, 20, 0.5).SetSnapping().OnComplete([&] {
        second = Tween::SliderValue(*holder, *slider, 60, 0.2).SetEase(Ease::Linear);
    });
    // The older tween ends three frames in. The newer one ends on the fifth and starts the third
    // from its callback; that one waits for the next frame, so 20 still shows.
    Frames(5);
    EXPECT_EQ(slider->Value(), 20.0f);
    EXPECT_TRUE(second.IsActive());
    Frames(2);
    EXPECT_EQ(slider->Value(), 60.0f);
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndCompleteAfterTheLast) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // at the end of each of 6 frames of 0.1 s, loops of 0.2 s
        bool completes;
    };
    // At 0.2 s the Restart row shows 0 and not 1, because the end of a loop already counts as the
    // start of the next, except after the last. Two yoyo loops finish back at the start value.
    const Case cases[] = {
        {"twice", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1, 1, 1}, true},
        {"yoyo", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0, 0}, true},
        {"yoyo for ever", -1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
    };
    for (const Case& c : cases) {
        // Each tween reads its start from here; the first case leaves 1 behind, which would give
        // the next nothing to move.
        holder->value = 0;
        bool completed = false;
        Tween tween = FloatTo(1, 0.2).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            completed = true;
        });
        std::vector<float> seen;
        for (int frame = 0; frame < 6; ++frame) {
            Frames(1);
            seen.push_back(holder->value);
        }
        ASSERT_EQ(seen.size(), c.values.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.values[i], 1e-4f) << c.name << " frame " << i;
        }
        EXPECT_EQ(completed, c.completes) << c.name;
        // The endless case would otherwise still be running at the final count.
        tween.Kill();
    }
    // A long frame may end several loops at once; the last one still ends on the end value.
    Tween::SliderValue(*holder, *slider, 100, 0.1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    Frames(1);
    // Passes the ends of loops two and three in one tick; 0.3 s is just short of the third of a
    // second at which the engine cuts a frame. The third yoyo run goes forwards, so it ends on
    // 100.
    engine.Tick(0.3);
    EXPECT_EQ(slider->Value(), 100.0f);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    bool otherCompleted = false;
    FloatTo(1, 1.0).OnUpdate([] { throw std::runtime_error("bar broke"); });
    Tween::SliderValue(*holder, *slider, 10, 0.3).OnComplete([&] { otherCompleted = true; });
    Frames(5);
    EXPECT_TRUE(otherCompleted);
    // Five frames but one entry: the tween was dropped at its first throw.
    EXPECT_EQ(engine.GetLog().Count("bar broke"), 1);
    EXPECT_TRUE(engine.GetLog().Contains("Holder"));
    EXPECT_EQ(Running(), 0u);
}

TEST(TweenHandle, IsSafeAfterItsEngineIsGone) {
    // Declared outside the block so that the handle outlives the engine.
    Tween tween;
    {
        Engine engine;
        Holder& holder = engine.GetScene().CreateObject("Holder").AddComponent<Holder>();
        tween = Tween::Float(
            holder, [] { return 0.0f; }, [](float) {}, 1, 1);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();
    // A default-made handle belongs to no tween, yet takes setters and Kill.
    Tween().SetEase(Ease::Linear).Kill();
}

}  // namespace
}  // namespace furrow
