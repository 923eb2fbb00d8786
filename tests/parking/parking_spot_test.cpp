// The hold in the parking spot and the hits, through the physics world's triggers and contacts.
#include <gtest/gtest.h>

#include "parking_fixture.h"

namespace furrow::test {
namespace {

// Moves the tractor in and out of the spot and the obstacle and checks when a hold completes the
// level and when a touch costs a life. A hold takes three seconds of staying inside; leaving
// throws the progress away, while pausing or being hit does not. Touches that follow each other
// closely count as one hit, and a hit with no lives left fails the level. Once a level is
// completed or failed, later holds and hits leave its result and the cash alone.
class ParkingSpotTest : public ParkingFixture {
protected:
    int WinEmojisShown() {
        int shown = 0;
        for (int i = 0; i < 7; ++i) {
            shown += IsOn("WinEmoji" + std::to_string(i)) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ParkingSpotTest, HoldingThreeSecondsInTheSpotCompletesTheLevelWithOneWinReaction) {
    GameParkingController& controller = Play(3);
    DriveIntoSpot();
    EXPECT_TRUE(IsOn("ParkingImage"));
    EXPECT_EQ(Fill(), 0);
    // Half of the three seconds; the tolerance of 0.05 covers one 0.1 s frame, which adds about
    // 0.033 to the fill.
    TickSeconds(1.5);
    EXPECT_NEAR(Fill(), 0.5f, 0.05f) << "linear";
    EXPECT_FALSE(controller.isLevelCompleted);
    // 3.1 s in total, just past the end of the hold.
    TickSeconds(1.6);
    EXPECT_TRUE(controller.isLevelCompleted);
    EXPECT_EQ(Fill(), 1);
    EXPECT_TRUE(IsOn("ParkingImage")) << "stays full";
    EXPECT_TRUE(IsOn("finishParticles"));
    EXPECT_EQ(WinEmojisShown(), 1);
}

TEST_F(ParkingSpotTest, LeavingJustBeforeTheEndCancelsTheHoldAndANewStayStartsFromEmpty) {
    GameParkingController& controller = Play(3);
    DriveIntoSpot();
    TickSeconds(2.8);
    LeaveSpot();
    EXPECT_FALSE(IsOn("ParkingImage"));
    // Without the cancel the hold would have ended 0.2 s into this wait.
    TickSeconds(2);
    EXPECT_FALSE(controller.isLevelCompleted);
    EXPECT_FALSE(IsOn("finishParticles"));

    DriveIntoSpot();
    EXPECT_EQ(Fill(), 0);
    // If the first stay still counted, the two would add up to 5.6 s and the level would already
    // be complete.
    TickSeconds(2.8);
    EXPECT_FALSE(controller.isLevelCompleted) << "a full 3 seconds again";
    TickSeconds(0.4);
    EXPECT_TRUE(controller.isLevelCompleted);
}

TEST_F(ParkingSpotTest, TheHoldRunsOnInRealTimeWhilePaused) {
    GameParkingController& controller = Play(3);
    DriveIntoSpot();
    controller.PauseButton();
    // 32 frames of 0.1 s are 3.2 s of real time, enough for the hold although game time stands
    // still.
    for (int i = 0; i < 32; ++i) {
        Frame();
    }
    EXPECT_TRUE(controller.isLevelCompleted);
    EXPECT_TRUE(IsOn("pausePanel"));
}

TEST_F(ParkingSpotTest, AHitSpendsALifeStopsTheClockShowsTheReactionAndSpawnsTheEffect) {
    GameParkingController& controller = Play(3, 1);
    Frames(2);
    HitObstacle();
    EXPECT_TRUE(controller.isDestroyed);
    EXPECT_EQ(controller.life, 0);
    EXPECT_EQ(Text("lifeTxt"), "0") << "the lives left";
    EXPECT_FALSE(controller.isTimerOn);
    EXPECT_TRUE(IsOn("hitEmoji"));
    // The spawned copy keeps the name of its template, so it is found by name among the scene's
    // root objects.
    int copies = 0;
    for (int i = 0; i < engine_.GetScene().RootCount(); ++i) {
        copies += engine_.GetScene().Root(i).Name() == "hitVFX" ? 1 : 0;
    }
    EXPECT_EQ(copies, 1) << "a copy at the top of the scene";
    const std::string clock = Text("timeRemainingText");
    TickSeconds(1.6);
    EXPECT_FALSE(IsOn("hitEmoji"));
    EXPECT_EQ(Text("timeRemainingText"), clock) << "frozen for the rest of the level";
    EXPECT_FALSE(controller.isLevelFailed);

    // The one life went on the first hit, so this one fails the level. It counts as new because
    // the tractor has stood 4.5 units clear for 1.6 s.
    HitObstacle();
    EXPECT_TRUE(controller.isLevelFailed) << "touching the same obstacle again costs again";
}

// A tractor pushing against an obstacle loses and regains the contact from step to step; that is
// one knock, one life. Only after it has been clear of the obstacle does a new touch cost again.
TEST_F(ParkingSpotTest, AContactThatFlickersIsOneHit) {
    GameParkingController& controller = Play(3, 2);
    Frames(2);
    // An overlap of 0.1; moving 0.6 further back opens a gap of 0.5 between the faces.
    const Vec3 against = kObstacle + Vec3(-1.4f, 0, 0);
    for (int flicker = 0; flicker < 3; ++flicker) {
        MoveTo(against);
        Frames(2);
        MoveTo(against + Vec3(-0.6f, 0, 0));  // apart for one frame (five steps)
    }
    // Three touches with single-frame gaps take one of the two lives; counted separately, they
    // would have failed the level.
    EXPECT_EQ(controller.life, 1);
    EXPECT_FALSE(controller.isLevelFailed);

    MoveTo(kObstacle + Vec3(-6, 0, 0));
    // Half a second clear of the obstacle ends the first knock, so the next touch takes the second
    // life.
    TickSeconds(0.5);
    HitObstacle();
    EXPECT_EQ(controller.life, 0);
}

TEST_F(ParkingSpotTest, WithoutLivesTheFirstHitFailsAndOnlyFailedObstaclesCount) {
    GameParkingController& controller = Play(3, 0);
    MoveTo(kObstacle + Vec3(0, 0, 10) + Vec3(-1.4f, 0, 0));  // the untagged bale
    Frames(3);
    EXPECT_FALSE(controller.isLevelFailed);
    MoveTo(kObstacle + Vec3(-1.4f, 0, 0));
    // With no lives the first contact already fails the level; the further frames of resting must
    // not push the life count below zero.
    Frames(5);
    EXPECT_TRUE(controller.isLevelFailed) << "resting against it is one contact";
    EXPECT_EQ(Text("lifeTxt"), "0");
    EXPECT_EQ(controller.LifeCounter(), 0);
}

TEST_F(ParkingSpotTest, AHitDuringAHoldDoesNotCancelIt) {
    GameParkingController& controller = Play(3, 2);
    DriveIntoSpot();
    TickSeconds(1);
    // The obstacle moves into the tractor's side while it stays in the spot.
    SceneObject& obstacle = Part("obstacle");
    // The obstacle moves instead of the tractor, because moving the tractor away would end the
    // hold. At 1.4 units the boxes overlap by 0.1.
    obstacle.SetPosition(kSpot + Vec3(1.4f, 0, 0));
    Frame();
    EXPECT_EQ(controller.LifeCounter(), 1);
    // With the second before the hit and the frame of the hit this makes 3.3 s, enough only if the
    // hold kept its progress.
    TickSeconds(2.2);
    EXPECT_TRUE(controller.isLevelCompleted);
}

TEST_F(ParkingSpotTest, AfterTheLevelEndedNeitherHitsNorNewHoldsChangeTheOutcome) {
    GameParkingController& controller = Play(3, 1);
    DriveIntoSpot();
    TickSeconds(kSpotHold);
    ASSERT_TRUE(controller.isLevelCompleted);
    const int cash = Cash();
    LeaveSpot();
    DriveIntoSpot();
    TickSeconds(kSpotHold);
    EXPECT_EQ(Cash(), cash) << "paid once";
    // A life is left, so a hit that still counted would show as 0 here.
    HitObstacle();
    EXPECT_EQ(controller.life, 1);
    EXPECT_FALSE(controller.isLevelFailed);

    // The second half covers the failed outcome: with no lives one hit ends the level, and a full
    // hold afterwards must neither complete it nor pay.
    ClearAndStart(4, 0);
    controller_->StartGamePlayOK();
    HitObstacle();
    ASSERT_TRUE(controller_->isLevelFailed);
    DriveIntoSpot();
    TickSeconds(kSpotHold);
    EXPECT_FALSE(controller_->isLevelCompleted);
    EXPECT_EQ(Cash(), cash);
}

}  // namespace
}  // namespace furrow::test
