/*
 * Builds a small parking scene and gives tests short actions for starting a level and moving the
 * tractor in it. The level and tractor choice travels through static members, which the controller
 * reads at its start in the first frame, so they are set before the scene is built. Tests then
 * move the tractor by setting its position, and the physics world turns the resulting overlaps
 * into triggers and contacts. The sizes and distances of the boxes are part of the contract: the
 * offsets in the movement helpers and in the tests are worked out from them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "parking/game_parking_controller.h"
#include "parking/lvl_parking_info.h"
#include "parking/parking_filler.h"
#include "parking/player_parking_trigger.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "play/level_fixture.h"

namespace furrow::test {

// A parking scene built in code on the level fixture: the controller with every panel and text it
// uses, twenty levels of 100 s with their spawn points, six tractors (kinematic boxes tagged
// "Player" with their parking trigger), the parking image with its filler, one parking spot and
// one obstacle.
class ParkingFixture : public LevelFixture<GameParkingController> {
protected:
    static constexpr int kSceneReward = 200;
    // The spot lies at z -20 and the spawn points at z 5, so a tractor touches nothing until a
    // test moves it.
    static constexpr Vec3 kSpot{0, 0, -20};
    // Twenty units beside the spot, far enough that a tractor in one cannot touch the other.
    static constexpr Vec3 kObstacle{20, 0, -20};
    // Seconds of a hold in the spot, with a frame's margin.
    static constexpr double kSpotHold = ParkingFiller::kHoldSeconds + 0.15;

    // The choice is static and outlives the fixture, so it is put back to level 1 and tractor 0
    // for whichever test runs next in the process.
    ~ParkingFixture() override {
        LevelParkingManager::levelNumber = 1;
        TractorSelection::tractorIndex = 0;
    }

    // Builds the scene for `level` with garage tractor `tractor` chosen; `configure` may change
    // scene values before the scene goes live. The controller's start runs in the first frame.
    template <class F>
    GameParkingController& StartLevel(int level, int tractor, F configure) {
        // Both must be set before StartScene, since the controller's start reads them in the first
        // frame.
        LevelParkingManager::levelNumber = level;
        TractorSelection::tractorIndex = tractor;
        return StartScene("Parking", [&](GameParkingController& controller) {
            BuildController(controller);
            BuildTractors(controller);
            BuildGround();
            // Runs after the builders, so a test's values replace the defaults and every level and
            // tractor can already be looked up by name.
            configure(controller);
        });
    }
    GameParkingController& StartLevel(int level, int tractor = 0) {
        return StartLevel(level, tractor, [](GameParkingController&) {});
    }
    // Removes the parking scene and starts `level` afresh; `lives` below 0 keeps the default.
    GameParkingController& ClearAndStart(int level, int lives, int tractor = 0) {
        // References into the previous scene, including the controller's, must not be used after
        // this.
        ClearLevel();
        return StartLevel(level, tractor, [lives](GameParkingController& c) {
            if (lives >= 0) {
                c.life = lives;
            }
        });
    }
    // Started and confirmed, with `lives` forgiven hits.
    GameParkingController& Play(int level, int lives = 0) {
        // These levels carry no lives of their own, so the value set on the controller is the one
        // that stays in force.
        GameParkingController& controller =
            StartLevel(level, 0, [lives](GameParkingController& c) { c.life = lives; });
        controller.StartGamePlayOK();
        return controller;
    }

    // Looks the level up by object name, which counts from 1, and not by its index in
    // ALLParkingLevels, which counts from 0.
    LvlParkingInfo& Level(int level) {
        return *Part("Level" + std::to_string(level)).GetComponent<LvlParkingInfo>();
    }
    // Needs a started level with a valid tractor, because the controller picks activeTractor in
    // its start.
    SceneObject& Tractor() { return *controller_->activeTractor; }
    float Fill() { return Part("ParkingImage").GetComponent<Image>()->FillAmount(); }

    // The tractor moves in (and stays) at once; the physics world sees it in the next step.
    void MoveTo(Vec3 position) {
        // The jump covers no ground in between, so nothing on the way is touched; the frame after
        // it lets the physics steps report the new overlaps.
        Tractor().SetPosition(position);
        Frame();
    }
    void DriveIntoSpot() { MoveTo(kSpot); }
    // Ten units along z leaves the tractor's box 7.5 units clear of the spot's edge.
    void LeaveSpot() { MoveTo(kSpot + Vec3(0, 0, 10)); }
    // Into the obstacle's face and back out: one new contact.
    void HitObstacle() {
        // The half sizes are 1 and 0.5, so the boxes touch within 1.5 of each other; at 1.4 they
        // overlap by 0.1. The second move leaves a gap of 4.5, enough for the next touch to count
        // as a new hit.
        MoveTo(kObstacle + Vec3(-1.4f, 0, 0));
        MoveTo(kObstacle + Vec3(-6, 0, 0));
    }

private:
    // The size is the full edge length, not half of it. A trigger box reports overlaps, and a
    // solid one reports contacts.
    static BoxCollider& AddBox(SceneObject& object, Vec3 size, bool trigger) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    void BuildController(GameParkingController& controller) {
        // Each row pairs an object's name with the controller field that refers to it. Tests find
        // the objects by these names, so renaming one here breaks their lookups.
        const std::pair<const char*, Ref<SceneObject> GameParkingController::*> objects[] = {
            {"pausePanel", &GameParkingController::pausePanel},
            {"objectivePanel", &GameParkingController::objectivePanel},
            {"levelFailedPanel", &GameParkingController::levelFailedPanel},
            {"levelCompletePanel", &GameParkingController::levelCompletePanel},
            {"loadingPanel", &GameParkingController::loadingPanel},
            {"controlPanel", &GameParkingController::controlPanel},
            {"DoubleRewardBtn", &GameParkingController::DoubleRewardBtn},
            {"DoubleRewadPanel", &GameParkingController::DoubleRewadPanel},
            {"backGroundMusic", &GameParkingController::backGroundMusic},
            {"finishVFX", &GameParkingController::finishVFX},
            {"star1", &GameParkingController::star1},
            {"star2", &GameParkingController::star2},
            {"star3", &GameParkingController::star3},
            {"rewardWarning", &GameParkingController::rewardWarning},
            {"doubleCashBar", &GameParkingController::doubleCashBar},
            {"warningobject", &GameParkingController::warningobject},
        };
        AddObjects(controller, objects);
        const std::pair<const char*, Ref<TextLabel> GameParkingController::*> labels[] = {
            {"timeRemainingText", &GameParkingController::timeRemainingText},
            {"loadingPercent", &GameParkingController::loadingPercent},
            {"finalScoreText", &GameParkingController::finalScoreText},
            {"lvlReward", &GameParkingController::lvlReward},
            {"doubleCashTxt", &GameParkingController::doubleCashTxt},
        };
        AddLabels(controller, labels);
        controller.lifeTxt = Label("lifeTxt", "0");
        auto& bar = Add("loadingBar", true).AddComponent<Slider>();
        bar.maxValue = 100;
        controller.loadingBar = bar;
        // Tests compute the expected cash from this constant; the waits below likewise come from
        // constants the tests count against.
        controller.levelReward = kSceneReward;
        controller.levelCompleteTime = kCompleteWait;
        controller.levelFailedTime = kFailedWait;
        // Names run from 1 to 20 while the list index runs from 0 to 19, so Level1 must be added
        // first for the controller to find it at index 0.
        for (int level = 1; level <= 20; ++level) {
            SceneObject& object = Add("Level" + std::to_string(level));
            auto& data = object.AddComponent<LvlParkingInfo>();
            data.levelTime = kLevelTime;
            SceneObject& spawn = object.CreateChild("spawnPoint");
            // A different x for each level lets a test tell which spawn point was used.
            spawn.SetPosition(Vec3(static_cast<float>(level), 0, 5));
            // The turn differs from the tractors' own unrotated pose, so a start that copied only
            // the position would be noticed.
            spawn.SetRotation(QuatFromEulerDegrees(Vec3(0, 90, 0)));
            data.spawnPoint = spawn;
            controller.ALLParkingLevels.emplace_back(object);
        }
    }

    void BuildTractors(GameParkingController& controller) {
        auto& image = Add("ParkingImage").AddComponent<Image>();
        image.filled = true;
        // The filler sits on the same object as the image it fills.
        image.Object().AddComponent<ParkingFiller>();
        // The reaction objects are created once and shared by all six tractors, so a test can look
        // them up without knowing which tractor is active.
        SceneObject& hitEmoji = Add("hitEmoji");
        SceneObject& finishParticles = Add("finishParticles");
        SceneObject& hitVFX = Add("hitVFX", true);
        // Hits spawn a copy of this object, so the template itself waits far below the play area.
        hitVFX.SetPosition(Vec3(0, -100, 0));
        std::vector<Ref<SceneObject>> emojis;
        for (int i = 0; i < 7; ++i) {
            emojis.emplace_back(Add("WinEmoji" + std::to_string(i)));
        }
        for (int tractor = 0; tractor < 6; ++tractor) {
            SceneObject& object = Add("Tractor" + std::to_string(tractor));
            object.SetTag("Player");
            // Parked ten units apart from x = -50 to x = -100, clear of each other, the spawn
            // points, the spot and the obstacle.
            object.SetPosition(Vec3(-50.0f - 10 * tractor, 0, 0));
            AddBox(object, Vec3(1), false);
            auto& body = object.AddComponent<Rigidbody>();
            // Kinematic and without gravity, the tractor stays exactly where MoveTo puts it, and
            // contacts do not push it away.
            body.isKinematic = true;
            body.useGravity = false;
            auto& trigger = object.AddComponent<PlayerParkingTrigger>();
            trigger.ParkingImage = image;
            trigger.hitEmoji = hitEmoji;
            trigger.WinEmojis = emojis;
            trigger.finishParticles = finishParticles;
            trigger.hitVFX = hitVFX;
            // The list index equals the number in the name, which is also the value of
            // tractorIndex.
            controller.ALLTractors.emplace_back(object);
        }
    }

    void BuildGround() {
        SceneObject& spot = Add("spot", true);
        spot.SetTag("ParkPoint");
        spot.SetPosition(kSpot);
        // Four units wide against the tractor's one, and a trigger, so the tractor fits inside
        // with 1.5 units to spare on each side and gets no contact from it.
        AddBox(spot, Vec3(4), true);
        SceneObject& obstacle = Add("obstacle", true);
        obstacle.SetTag("Failed");
        obstacle.SetPosition(kObstacle);
        AddBox(obstacle, Vec3(2), false);
        SceneObject& bale = Add("bale", true);
        // The same solid box as the obstacle but without the tag, ten units away so that touching
        // one leaves the other alone; it shows that the tag decides what counts as a hit.
        bale.SetPosition(kObstacle + Vec3(0, 0, 10));
        AddBox(bale, Vec3(2), false);
    }
};

}  // namespace furrow::test
