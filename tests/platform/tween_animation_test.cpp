// Animations set up in a scene: they play when shown, restart from their beginning, stop when hidden.
#include "platform/tween/tween_animation.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace furrow {
namespace {

// Plays one animation component on a text object in steps of 0.1 s and checks the value it writes:
// alpha, scale or rect offset. The fixture fills in the component while its object is hidden, so a
// test can still change loops, kind or end values first. Showing the object then starts the play,
// Frames carries it on, and Restart or hiding cuts in from outside.
class TweenAnimationTest : public ::testing::Test {
protected:
    // The object is hidden before the animation is added, so nothing can play with half-filled
    // fields. Over 0.5 s a linear fade gains 0.2 of alpha per frame.
    TweenAnimationTest() : warningTxt(engine.GetScene().CreateObject("warningTxt")) {
        engine.GetLog().Mute();
        label = &warningTxt.AddComponent<TextLabel>();
        warningTxt.SetActive(false);
        animation = &warningTxt.AddComponent<TweenAnimation>();
        animation->kind = TweenAnimationKind::Fade;
        animation->from = {0, 0, 0};
        animation->to = {1, 0, 0};
        animation->duration = 0.5f;
        animation->ease = Ease::Linear;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.1);
        }
    }

    Engine engine;
    // Refers to an object in the engine's scene, so engine must stay declared above it.
    SceneObject& warningTxt;
    TextLabel* label = nullptr;
    TweenAnimation* animation = nullptr;
};

TEST_F(TweenAnimationTest, PlaysWhenShownAndRestartsFromItsBeginning) {
    warningTxt.SetActive(true);
    EXPECT_EQ(label->color.a, 0.0f);  // the start state shows at once
    Frames(3);
    EXPECT_FLOAT_EQ(label->color.a, 0.6f);
    animation->Restart();
    EXPECT_EQ(label->color.a, 0.0f);
    Frames(5);
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_FALSE(animation->IsPlaying());
    // The play has ended by now; Restart must also work on a finished animation.
    animation->Restart();
    Frames(1);
    EXPECT_FLOAT_EQ(label->color.a, 0.2f);
}

TEST_F(TweenAnimationTest, HidingStopsItAndAnEndlessPulseNeverEnds) {
    animation->loops = -1;
    animation->loopType = LoopType::Yoyo;
    warningTxt.SetActive(true);
    Frames(52);
    EXPECT_TRUE(animation->IsPlaying());
    // An even number of yoyo runs ends back at 0, so the eleventh climbs again: 0.2 / 0.5 = 0.4.
    EXPECT_FLOAT_EQ(label->color.a, 0.4f);  // 5.2 s: ten runs done, the eleventh 0.2 s in
    warningTxt.SetActive(false);
    EXPECT_FALSE(animation->IsPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(label->color.a, 0.4f);

    animation->playOnEnable = false;
    warningTxt.SetActive(true);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(TweenAnimationTest, ScalesTheObjectOrMovesItsRect) {
    animation->kind = TweenAnimationKind::Scale;
    animation->from = {1, 1, 1};
    animation->to = {1.2f, 1.2f, 1};
    warningTxt.SetActive(true);
    Frames(5);
    EXPECT_FLOAT_EQ(warningTxt.LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(warningTxt.LocalScale().z, 1.0f);

    UiRect& rect = warningTxt.AddComponent<UiRect>();
    animation->kind = TweenAnimationKind::Move;
    animation->from = {0, -100, 0};
    animation->to = {0, 20, 0};
    // The object is already shown, so Restart is what applies the new kind and ends.
    animation->Restart();
    Frames(5);
    EXPECT_EQ(rect.offset, (Vec2{0, 20}));
    EXPECT_NE(engine.Types().Find("TweenAnimation"), nullptr);
}

}  // namespace
}  // namespace furrow
