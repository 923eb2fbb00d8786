/*
 * Gives the career tests a running level to act on. StartLevel stores the chosen level and tractor
 * in the menus' statics, then builds the controller, the work trigger and the remaining objects,
 * and lets the test adjust them before the scene goes live. After that a test places work objects
 * and moves the trigger through them with DriveThrough, which runs the frames in which contact
 * begins and ends. Objects are found again by the names given here, so those names are part of
 * what the tests rely on.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/fuel_system.h"
#include "career/game_manager_script.h"
#include "career/house_cam_mover.h"
#include "career/level_controller.h"
#include "career/lvl_data.h"
#include "career/player_trigger.h"
#include "menus/level_manager.h"
#include "menus/tractor_selection.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "play/level_fixture.h"

namespace furrow::test {

// A career scene built in code on the level fixture: the controller with every panel, text and
// list it uses, twenty levels of three items and 100 s each, seven tractors, a level controller
// with twenty connectors, the tractor's work trigger, a fuel point and the house viewpoints.
class CareerFixture : public LevelFixture<GameManagerScript> {
protected:
    // Where the work trigger waits between two drives.
    static constexpr Vec3 kParked{100, 0, 0};

    // Statics outlive a scene and a test, so each test begins from the launch values and not from
    // what the previous one chose.
    CareerFixture() {
        LevelManager::levelNumber = 1;
        TractorSelection::tractorIndex = 0;
    }

    // Builds the scene for `level` with garage tractor `tractor` chosen; `configure` may change
    // scene values before the scene goes live. The controller's start runs in the first frame.
    template <class F>
    GameManagerScript& StartLevel(int level, int tractor, F configure) {
        // Both statics are set before the scene is built, so the controller's start finds the
        // choice in place.
        LevelManager::levelNumber = level;
        TractorSelection::tractorIndex = tractor;
        return StartScene("Career", [&](GameManagerScript& manager) {
            BuildController(manager);
            BuildWorkTrigger();
            BuildOthers();
            // Runs after the three builders, so a test can override whatever they set, such as the
            // number of items in a level.
            configure(manager);
        });
    }
    GameManagerScript& StartLevel(int level, int tractor = 0) {
        return StartLevel(level, tractor, [](GameManagerScript&) {});
    }

    // Looks the level up by name, so `level` counts from 1 as the names do. The result is
    // dereferenced unchecked: only 1 to 20 exist, and only after StartLevel.
    LvlData& Level(int level) { return *Part("Level" + std::to_string(level)).GetComponent<LvlData>(); }

    // A tagged work object as the levels carry it: a static trigger box with two children, the
    // first shown and the second hidden.
    SceneObject& WorkObject(const std::string& name, const std::string& tag, Vec3 position) {
        SceneObject& object = engine_.GetScene().CreateObject(name);
        object.SetTag(tag);
        object.SetPosition(position);
        // The order of creation matters: tests read the first as Child(0) and the second as
        // Child(1) to see whether the object has been worked.
        object.CreateChild(name + "/before");
        object.CreateChild(name + "/after").SetActive(false);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = Vec3(2);
        box.isTrigger = true;
        return object;
    }
    // Drives the work trigger into `object` and, unless `stay`, out again.
    void DriveThrough(SceneObject& object, bool stay = false) {
        // Each move needs a frame of its own. The first lets the trigger meet the object; the
        // second, back at kParked, lets it leave. Setting both positions before one frame would
        // skip the meeting altogether.
        workTrigger_->SetPosition(object.Position());
        Frame();
        if (!stay) {
            workTrigger_->SetPosition(kParked);
            Frame();
        }
    }

    // Null until StartLevel has run, and pointed at a new object by each later StartLevel. The
    // fixture only borrows the object and must not delete it.
    SceneObject* workTrigger_ = nullptr;

private:
    void BuildController(GameManagerScript& manager) {
        // Pairs each scene name with the controller field that is to refer to the object. The
        // names repeat the field names, so a test can ask for IsOn("pausePanel") and mean the
        // controller's pausePanel.
        const std::pair<const char*, Ref<SceneObject> GameManagerScript::*> objects[] = {
            {"UnlockProgressImage", &GameManagerScript::UnlockProgressImage},
            {"defaultCam", &GameManagerScript::defaultCam},
            {"tractorJoyStick", &GameManagerScript::tractorJoyStick},
            {"playerJoystick", &GameManagerScript::playerJoystick},
            {"TPSController", &GameManagerScript::TPSController},
            {"tractorController", &GameManagerScript::tractorController},
            {"pausePanel", &GameManagerScript::pausePanel},
            {"objectivePanel", &GameManagerScript::objectivePanel},
            {"tutorialPanel", &GameManagerScript::tutorialPanel},
            {"controlTutorial", &GameManagerScript::controlTutorial},
            {"settingControlPanel", &GameManagerScript::settingControlPanel},
            {"levelFailedPanel", &GameManagerScript::levelFailedPanel},
            {"levelCompletePanel", &GameManagerScript::levelCompletePanel},
            {"bonusPanel", &GameManagerScript::bonusPanel},
            {"insufficientPanel", &GameManagerScript::insufficientPanel},
            {"loadingPanel", &GameManagerScript::loadingPanel},
            {"bonusBar", &GameManagerScript::bonusBar},
            {"backGroundMusic", &GameManagerScript::backGroundMusic},
            {"cashBar", &GameManagerScript::cashBar},
            {"DoubleRewardBtn", &GameManagerScript::DoubleRewardBtn},
            {"DoubleRewadPanel", &GameManagerScript::DoubleRewadPanel},
            {"doubleCashBar", &GameManagerScript::doubleCashBar},
            {"rewardWarning", &GameManagerScript::rewardWarning},
            {"PickuPtriggerObject", &GameManagerScript::PickuPtriggerObject},
            {"tractorTriggerObject", &GameManagerScript::tractorTriggerObject},
            {"finishVFX", &GameManagerScript::finishVFX},
            {"pickupVFX", &GameManagerScript::pickupVFX},
            {"star1", &GameManagerScript::star1},
            {"star2", &GameManagerScript::star2},
            {"star3", &GameManagerScript::star3},
            {"warningTxt", &GameManagerScript::warningTxt},
            {"walkTutorialHint", &GameManagerScript::walkTutorialHint},
            {"driveTutorialHint", &GameManagerScript::driveTutorialHint},
        };
        AddObjects(manager, objects);
        const std::pair<const char*, Ref<TextLabel> GameManagerScript::*> labels[] = {
            {"timeRemainingText", &GameManagerScript::timeRemainingText},
            {"finalScoreText", &GameManagerScript::finalScoreText},
            {"totalCash", &GameManagerScript::totalCash},
            {"lvlReward", &GameManagerScript::lvlReward},
            {"objectiveTxt", &GameManagerScript::objectiveTxt},
            {"bonustext", &GameManagerScript::bonustext},
            {"doubleCashTxt", &GameManagerScript::doubleCashTxt},
            {"bonusRewardTxt", &GameManagerScript::bonusRewardTxt},
            {"totalLvlToUnlockTractor", &GameManagerScript::totalLvlToUnlockTractor},
            {"levelNoText", &GameManagerScript::levelNoText},
            {"loadingPercentageText", &GameManagerScript::loadingPercentageText},
        };
        AddLabels(manager, labels);
        auto& bar = Add("loadingBar", true).AddComponent<Slider>();
        bar.maxValue = 100;
        manager.loadingBar = bar;
        // Writes through a reference from the table above, so AddLabels must have run first. The
        // label carries a number as text.
        manager.totalLvlToUnlockTractor->text = "6";
        manager.UnlockTruckProgress = Add("UnlockTruckProgress", true).AddComponent<Image>();
        manager.levelCompleteTime = kCompleteWait;
        manager.levelFailedTime = kFailedWait;
        // The house tests depend on the first price: 5000 in cash buys the house and 4999 does
        // not.
        manager.HousePrice = {5000, 9000};
        // Names count from 1 but the list from 0, so "Level13" is ALLLevels[12].
        for (int level = 1; level <= 20; ++level) {
            SceneObject& object = Add("Level" + std::to_string(level));
            auto& data = object.AddComponent<LvlData>();
            data.objective = "Objective " + std::to_string(level);
            data.levelTime = kLevelTime;
            for (int item = 0; item < 3; ++item) {
                data.items.emplace_back(object.CreateChild("Item" + std::to_string(item)));
            }
            SceneObject& spawn = object.CreateChild("spawnPoint");
            // The level number is the x coordinate, which gives every level a spawn point of its
            // own: level 13 starts at (13, 0, 3), turned 90 degrees about the vertical axis.
            spawn.SetPosition(Vec3(static_cast<float>(level), 0, 3));
            spawn.SetRotation(QuatFromEulerDegrees(Vec3(0, 90, 0)));
            data.spawnPoint = spawn;
            manager.ALLLevels.emplace_back(object);
        }
        // Tractors count from 0 in both name and list, unlike the levels, so tractorIndex 0 goes
        // with "Tractor0".
        for (int tractor = 0; tractor <= 6; ++tractor) {
            manager.Tractors.emplace_back(Add("Tractor" + std::to_string(tractor)));
        }
        for (int load = 0; load < 4; ++load) {
            manager.MaterialsCrops.emplace_back(Add("Load" + std::to_string(load)));
        }
        for (int popUp = 0; popUp < 3; ++popUp) {
            manager.UnlockTractorPopUps.emplace_back(Add("PopUp" + std::to_string(popUp)));
        }
    }

    // The tractor's trigger: a kinematic box that the tests move through work objects.
    void BuildWorkTrigger() {
        SceneObject& object = Add("WorkTrigger", true);
        object.SetPosition(kParked);
        object.AddComponent<BoxCollider>().size = Vec3(1);
        auto& body = object.AddComponent<Rigidbody>();
        // Kinematic and without gravity, the body stays exactly where a test puts it. Otherwise it
        // could fall or be pushed away while it waits at kParked.
        body.isKinematic = true;
        body.useGravity = false;
        auto& trigger = object.AddComponent<PlayerTrigger>();
        auto& bar = Add("progressBar").AddComponent<Slider>();
        bar.maxValue = 100;
        trigger.progressBar = bar;
        trigger.cutterVFX = Add("cutterVFX");
        trigger.cashVFX = Add("cashVFX");
        workTrigger_ = &object;
    }

    void BuildOthers() {
        auto& connectors = Add("LevelController", true).AddComponent<LevelController>();
        // Connectors follow the levels' numbering: "Connector1" is at index 0.
        for (int level = 1; level <= 20; ++level) {
            connectors.Connectors.emplace_back(Add("Connector" + std::to_string(level)));
        }
        auto& fuel = Add("FuelPoint", true).AddComponent<FuelSystem>();
        auto& fuelBar = Add("fuelBar").AddComponent<Slider>();
        fuelBar.maxValue = 100;
        // Tests that put a second FuelSystem on the tractor take this bar over from the instance,
        // so it has to be set here.
        fuel.fuelBar = fuelBar;
        auto& house = Add("HouseCamMover", true).AddComponent<HouseCamMover>();
        house.LeftArow = Add("LeftArow");
        house.RightArow = Add("RightArow");
        house.HouseBuyBtn = Add("HouseBuyBtn");
        // Two viewpoints, the fewest with which stepping forward and back can be told apart.
        house.HouseCams = {Add("HouseCam0", true), Add("HouseCam1")};
    }
};

}  // namespace furrow::test
