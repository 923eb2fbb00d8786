// The panel loading transition: the bar fills to full, then the panels change; its reset form,
// a duration of 0, the guard against a second tap and the immediate switch.
#include "menus/panel_switch.h"

#include <gtest/gtest.h>

#include "loading_fixture.h"

namespace furrow::test {
namespace {

class PanelSwitchTest : public LoadingFixture {
protected:
    // The fixture's base has already loaded "Here", so both objects join the current scene. The
    // target starts off, which keeps Switched() false until a switch really happens.
    PanelSwitchTest()
        : target_(engine_.GetScene().CreateObject("levelPanel")),
          loading_(engine_.GetScene().CreateObject("loading")) {
        target_.SetActive(false);
    }

    // Without a target of its own a call aims at target_. The result is false when a running
    // switch refuses the start.
    bool Start(double seconds, PanelSwitch::Options options, SceneObject* target = nullptr) {
        return switch_.Start(*caller_, Ref<Slider>(*bar_), Ref<TextLabel>(*text_), seconds,
                             Ref<SceneObject>(target != nullptr ? *target : target_),
                             Ref<SceneObject>(loading_), options);
    }
    // Needs all three changes together: target on, the caller's own object off, loading panel off.
    bool Switched() const {
        return target_.ActiveSelf() && !caller_->Object().ActiveSelf() && !loading_.ActiveSelf();
    }

    SceneObject& target_;
    SceneObject& loading_;
    // One instance serves the whole test, because it remembers that a switch is running.
    PanelSwitch switch_;
};

TEST_F(PanelSwitchTest, DurationZeroSwitchesOnTheFirstUpdate) {
    ASSERT_TRUE(Start(0, {}));
    EXPECT_FALSE(target_.ActiveSelf()) << "nothing changes in the frame of the start";
    Tick();
    EXPECT_TRUE(Switched());
    EXPECT_EQ(bar_->Value(), 100);
    EXPECT_EQ(text_->text, " 100 %");
}

TEST_F(PanelSwitchTest, ResetFormDropsAFullBarAndFillsItAgainInWholeNumbers) {
    bar_->SetValue(100);
    ASSERT_TRUE(Start(1.0, {.resetFirst = true}));
    EXPECT_EQ(bar_->Value(), 0);
    float previous = 0;
    // Frames of 0.25 s put these checks at 0.25, 0.5 and 0.75 s of a one-second fill. The fourth
    // tick lands exactly on 1.0 and switches.
    for (int frame = 1; frame <= 3; ++frame) {
        Tick();
        EXPECT_GT(bar_->Value(), previous);
        EXPECT_LT(bar_->Value(), 100);
        EXPECT_EQ(bar_->Value(), std::floor(bar_->Value()));
        EXPECT_EQ(text_->text, " " + std::to_string(static_cast<int>(bar_->Value())) + " %");
        EXPECT_FALSE(target_.ActiveSelf());
        previous = bar_->Value();
    }
    Tick();
    EXPECT_EQ(bar_->Value(), 100);
    EXPECT_TRUE(Switched());
}

// A full bar does not shorten the wait: at 0.75 s the target is still closed.
TEST_F(PanelSwitchTest, PlainFormOnAFullBarStaysFullForTheWholeDuration) {
    bar_->SetValue(100);
    ASSERT_TRUE(Start(1.0, {}));
    Tick(3);
    EXPECT_EQ(bar_->Value(), 100);
    EXPECT_EQ(text_->text, " 100 %");
    EXPECT_FALSE(target_.ActiveSelf());
    Tick();
    EXPECT_TRUE(Switched());
}

TEST_F(PanelSwitchTest, SecondStartWhileFillingIsIgnored) {
    SceneObject& other = engine_.GetScene().CreateObject("otherPanel");
    other.SetActive(false);
    ASSERT_TRUE(Start(1.0, {}));
    Tick();
    // Differs from the first start in both target and reset, so either one taking effect would be
    // noticed.
    EXPECT_FALSE(Start(1.0, {.resetFirst = true}, &other));
    EXPECT_GT(bar_->Value(), 0) << "the ignored start reset nothing";
    // One tick before and three here make the first start's full second, so the refused call did
    // not restart the clock.
    Tick(3);
    EXPECT_TRUE(Switched());
    EXPECT_FALSE(other.ActiveSelf());
}

// Needs no tick and no PanelSwitch instance, and leaves the bar at its initial 0.
TEST_F(PanelSwitchTest, SwitchNowChangesThePanelsAtOnce) {
    PanelSwitch::SwitchNow(*caller_, Ref<SceneObject>(target_), Ref<SceneObject>(loading_));
    EXPECT_TRUE(Switched());
    EXPECT_EQ(bar_->Value(), 0);
}

}  // namespace
}  // namespace furrow::test
