// The scene loading transition in its gated and direct forms, its text formats and its guard
// against a second tap, against the loader's controlled background stage.
#include "menus/scene_switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "loading_fixture.h"
#include "menus/general_number.h"

namespace furrow::test {
namespace {

// Holds the guard under test and starts the two forms through it. The tests then move time on with
// Tick and the load with RunBackground, so a wait and a progress step can be checked apart.
class SceneSwitchTest : public LoadingFixture {
protected:
    SceneSwitch::Display Display(PercentFormat format = PercentFormat::Whole) {
        return {Ref<Slider>(*bar_), Ref<TextLabel>(*text_), format};
    }
    // A failed ASSERT leaves this helper but not the test that called it, so later checks still
    // run after a refused start.
    void StartGated(PercentFormat format = PercentFormat::Whole, std::string scene = "There") {
        ASSERT_TRUE(guard_.Start(*caller_, "WaitHome", SceneSwitch::Gated(*caller_, scene, Display(format))));
    }
    void StartDirect(PercentFormat format) {
        ASSERT_TRUE(
            guard_.Start(*caller_, "WaitforBack", SceneSwitch::Direct(*caller_, "There", Display(format))));
    }

    SceneSwitch guard_;
};

TEST_F(SceneSwitchTest, GatedLoadReadyDuringTheWaitJumpsToNinetyAndComesInThatFrame) {
    // 7 and "start" are marker values that the switch does not write here, so the first change to
    // either shows when the wait ended.
    bar_->SetValue(7);
    text_->text = "start";
    const double startedAt = engine_.GetTime().time;
    StartGated();
    loader_->RunBackground();  // ready at once, held at 0.9

    int frames = 0;
    // The limit of 40 frames ends the loop when the bar is never written; the time check below
    // then fails instead of the test hanging.
    while (bar_->Value() == 7 && frames < 40) {
        ASSERT_EQ(text_->text, "start") << "touched during the wait";
        ASSERT_EQ(ActiveScene(), "Here") << "came in during the wait";
        Tick();
        ++frames;
    }
    EXPECT_DOUBLE_EQ(engine_.GetTime().time - startedAt, SceneSwitch::kGateSeconds);
    EXPECT_EQ(bar_->Value(), 90);
    EXPECT_EQ(text_->text, "90 %");
    EXPECT_EQ(ActiveScene(), "There") << "activation is allowed in the frame the bar shows 90";
    EXPECT_TRUE(engine_.GetLog().Contains("Done Load"));
}

TEST_F(SceneSwitchTest, GatedLoadStillRunningAfterTheWaitIsFollowedAndWaitsForNinety) {
    StartGated();
    // Twelve frames use up the gate while the load has not moved, so the steps below see the bar
    // following the loader.
    Tick(12);
    struct Step {
        float upTo;
        int bar;
        const char* text;
    };
    float highest = 0;
    // The gated form shows progress times 100, for example 0.25 gives 25. Three frames per step
    // check that the bar holds still while the load does.
    for (const Step& step : {Step{0.25f, 25, "25 %"}, Step{0.5f, 50, "50 %"}, Step{0.85f, 85, "85 %"}}) {
        loader_->RunBackground(step.upTo);
        for (int i = 0; i < 3; ++i) {
            Tick();
            highest = std::max(highest, bar_->Value());
            EXPECT_EQ(bar_->Value(), step.bar) << step.upTo;
            EXPECT_EQ(text_->text, step.text) << step.upTo;
            EXPECT_EQ(ActiveScene(), "Here") << step.upTo;
        }
    }
    EXPECT_FALSE(engine_.GetLog().Contains("Done Load"));
    // Without an argument the background stage runs to its end. The next frame shows 90 and lets
    // the scene in.
    loader_->RunBackground();
    Tick();
    EXPECT_EQ(ActiveScene(), "There");
    EXPECT_EQ(bar_->Value(), 90);
    EXPECT_LE(std::max(highest, bar_->Value()), 90) << "the gated bar never passes 90";
}

TEST_F(SceneSwitchTest, GatedGeneralFormatShowsDecimals) {
    StartGated(PercentFormat::General);
    // 0.455 x 100 is 45.5: the bar drops the fraction and the text keeps it.
    loader_->RunBackground(0.455f);
    Tick(12);
    EXPECT_EQ(bar_->Value(), 45);
    EXPECT_EQ(text_->text, "45.5 %");
}

TEST_F(SceneSwitchTest, DirectFormScalesTheBarBy112AndComesInAsSoonAsReady) {
    struct Case {
        PercentFormat format;
        const char* halfway;
        const char* ready;
    };
    // The first two formats print progress times 100, while the splash format prints the scaled
    // value: 0.5 x 112 gives " 56%" and 0.9 x 112 = 100.8 gives " 100%".
    const Case cases[] = {
        {PercentFormat::Whole, "50 %", "90 %"},
        {PercentFormat::General, "50 %", "90 %"},
        {PercentFormat::Splash, " 56%", " 100%"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.format));
        // The case before ended in "There", so go back to "Here", make a caller in the reloaded
        // scene and take a new guard with nothing running.
        loader_->LoadScene("Here");
        Tick();
        caller_ = &engine_.GetScene().CreateObject("Menu").AddComponent<SwitchCaller>();
        guard_ = SceneSwitch();
        StartDirect(test.format);
        // Later cases get here with the bar last seen at 100, so 0 means that Start itself wrote
        // it, before a frame has passed.
        EXPECT_EQ(bar_->Value(), 0) << "the first step runs at the start";
        loader_->RunBackground(0.5f);
        Tick();
        EXPECT_EQ(bar_->Value(), 56);
        EXPECT_EQ(text_->text, test.halfway);
        EXPECT_EQ(ActiveScene(), "Here");
        loader_->RunBackground();
        Tick();
        EXPECT_EQ(bar_->Value(), 100) << "0.9 x 112 = 100.8, full while the scene comes in";
        EXPECT_EQ(text_->text, test.ready);
        EXPECT_EQ(ActiveScene(), "There");
    }
}

TEST_F(SceneSwitchTest, SecondStartIsIgnoredWhileASwitchRunsAndAFailedLoadEndsIt) {
    StartGated(PercentFormat::Whole, "Nowhere");
    // Refused although both the routine name and the scene differ from the running switch: one
    // guard runs one switch at a time for the caller.
    EXPECT_FALSE(guard_.Start(*caller_, "WaitRestart", SceneSwitch::Gated(*caller_, "There", Display())));
    EXPECT_TRUE(guard_.IsRunning(*caller_));
    Tick(13);
    EXPECT_FALSE(guard_.IsRunning(*caller_)) << "a load that failed leaves the player where they were";
    EXPECT_EQ(ActiveScene(), "Here");
    EXPECT_FALSE(engine_.GetLog().Contains("Done Load"));

    // StartGated asserts that Start returns true, so this also proves that the failed load
    // released the guard.
    StartGated();
    loader_->RunBackground();
    Tick(13);
    EXPECT_EQ(ActiveScene(), "There");
}

TEST(GeneralNumberTest, SevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits round 56 / 3 to 18.66667, but whole digits are kept beyond seven: 123456789 is
    // stored as the float 123456792 and printed in full. Small values get no exponent, negative
    // zero loses its sign and NaN reads as zero.
    const Case cases[] = {
        {45.5f, "45.5"},
        {90.0f, "90"},
        {100.8f, "100.8"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.125f, "0.125"},
        {1.0f / 3.0f, "0.3333333"},
        {56.0f / 3.0f, "18.66667"},
        {1234567.0f, "1234567"},
        {123456789.0f, "123456792"},
        {1e-8f, "0.00000001"},
        {-2.5f, "-2.5"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(GeneralNumber(test.value), test.text) << test.value;
    }
}

}  // namespace
}  // namespace furrow::test
