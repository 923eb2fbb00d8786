#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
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
#include "monetization/ads_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"

namespace furrow::test {

// A career scene built in code: the controller with every panel, text and list it uses, twenty
// levels of three items and 100 s each, seven tractors, a level controller with twenty connectors,
// the tractor's work trigger, a fuel point and the house viewpoints, all named after their fields.
// The services are those of the ads fixture (analytics started), so progression events and
// rewarded ads are real. Frames are 0.1 s.
class CareerFixture : public AdsFixture {
protected:
    static constexpr float kLevelTime = 100;
    static constexpr float kCompleteWait = 2;
    static constexpr float kFailedWait = 3;
    // Where the work trigger waits between two drives.
    static constexpr Vec3 kParked{100, 0, 0};

    CareerFixture() {
        AddServices();
        analytics_->Start();
        LevelManager::levelNumber = 1;
        TractorSelection::tractorIndex = 0;
    }
    ~CareerFixture() override { engine_.GetTime().timeScale = 1; }

    // Builds the scene for `level` with garage tractor `tractor` chosen; `configure` may change
    // scene values before the scene goes live. The controller's start runs in the first frame.
    template <class F>
    GameManagerScript& StartLevel(int level, int tractor, F configure) {
        LevelManager::levelNumber = level;
        TractorSelection::tractorIndex = tractor;
        auto root = std::make_unique<SceneObject>("Career");
        root_ = root.get();
        manager_ = &root->AddComponent<GameManagerScript>();
        BuildController(*manager_);
        BuildWorkTrigger();
        BuildOthers();
        configure(*manager_);
        engine_.GetScene().Adopt(std::move(root));
        Frame();
        return *manager_;
    }
    GameManagerScript& StartLevel(int level, int tractor = 0) {
        return StartLevel(level, tractor, [](GameManagerScript&) {});
    }

    // Removes the career scene, to start another level in the same test.
    void ClearLevel() {
        if (root_ != nullptr) {
            engine_.GetScene().Destroy(*root_);
            engine_.GetScene().FlushDestroys();
            root_ = nullptr;
        }
        parts_.clear();
        engine_.GetTime().timeScale = 1;
    }
    void Frame() { engine_.Tick(0.1); }
    SceneObject& Part(const std::string& name) {
        auto found = parts_.find(name);
        if (found == parts_.end()) {
            ADD_FAILURE() << "no part " << name;
            return *root_;
        }
        return *found->second;
    }
    bool IsOn(const std::string& name) { return Part(name).ActiveSelf(); }
    std::string Text(const std::string& name) { return Part(name).GetComponent<TextLabel>()->text; }
    LvlData& Level(int level) { return *Part("Level" + std::to_string(level)).GetComponent<LvlData>(); }
    int Stored(const std::string& key) { return prefs_->GetInt(key); }
    int Cash() { return Stored(std::string(PrefsKeys::TotalEarning)); }
    const auto& Progression() const { return analytics_->Sent(); }

    // A tagged work object as the levels carry it: a static trigger box with two children, the
    // first shown and the second hidden.
    SceneObject& WorkObject(const std::string& name, const std::string& tag, Vec3 position) {
        SceneObject& object = engine_.GetScene().CreateObject(name);
        object.SetTag(tag);
        object.SetPosition(position);
        object.CreateChild(name + "/before");
        object.CreateChild(name + "/after").SetActive(false);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = Vec3(2);
        box.isTrigger = true;
        return object;
    }
    // Drives the work trigger into `object` and, unless `stay`, out again.
    void DriveThrough(SceneObject& object, bool stay = false) {
        workTrigger_->SetPosition(object.Position());
        Frame();
        if (!stay) {
            workTrigger_->SetPosition(kParked);
            Frame();
        }
    }

    GameManagerScript* manager_ = nullptr;
    SceneObject* root_ = nullptr;
    SceneObject* workTrigger_ = nullptr;
    std::map<std::string, SceneObject*> parts_;

private:
    SceneObject& Add(SceneObject& parent, const std::string& name, bool active = false) {
        SceneObject& object = parent.CreateChild(name);
        object.SetActive(active);
        parts_[name] = &object;
        return object;
    }
    Ref<TextLabel> Label(const std::string& name) {
        return Add(*root_, name, true).AddComponent<TextLabel>();
    }

    void BuildController(GameManagerScript& manager) {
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
        for (const auto& [name, field] : objects) {
            manager.*field = Add(*root_, name);
        }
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
        };
        for (const auto& [name, field] : labels) {
            manager.*field = Label(name);
        }
        manager.totalLvlToUnlockTractor->text = "6";
        manager.UnlockTruckProgress = Add(*root_, "UnlockTruckProgress", true).AddComponent<Image>();
        manager.levelCompleteTime = kCompleteWait;
        manager.levelFailedTime = kFailedWait;
        manager.HousePrice = {5000, 9000};
        for (int level = 1; level <= 20; ++level) {
            SceneObject& object = Add(*root_, "Level" + std::to_string(level));
            auto& data = object.AddComponent<LvlData>();
            data.objective = "Objective " + std::to_string(level);
            data.levelTime = kLevelTime;
            for (int item = 0; item < 3; ++item) {
                data.items.emplace_back(object.CreateChild("Item" + std::to_string(item)));
            }
            SceneObject& spawn = object.CreateChild("spawnPoint");
            spawn.SetPosition(Vec3(static_cast<float>(level), 0, 3));
            spawn.SetRotation(QuatFromEulerDegrees(Vec3(0, 90, 0)));
            data.spawnPoint = spawn;
            manager.ALLLevels.emplace_back(object);
        }
        for (int tractor = 0; tractor <= 6; ++tractor) {
            manager.Tractors.emplace_back(Add(*root_, "Tractor" + std::to_string(tractor)));
        }
        for (int load = 0; load < 4; ++load) {
            manager.MaterialsCrops.emplace_back(Add(*root_, "Load" + std::to_string(load)));
        }
        for (int popUp = 0; popUp < 3; ++popUp) {
            manager.UnlockTractorPopUps.emplace_back(Add(*root_, "PopUp" + std::to_string(popUp)));
        }
    }

    // The tractor's trigger: a kinematic box that the tests move through work objects.
    void BuildWorkTrigger() {
        SceneObject& object = Add(*root_, "WorkTrigger", true);
        object.SetPosition(kParked);
        object.AddComponent<BoxCollider>().size = Vec3(1);
        auto& body = object.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& trigger = object.AddComponent<PlayerTrigger>();
        auto& bar = Add(*root_, "progressBar").AddComponent<Slider>();
        bar.maxValue = 100;
        trigger.progressBar = bar;
        trigger.cutterVFX = Add(*root_, "cutterVFX");
        trigger.cashVFX = Add(*root_, "cashVFX");
        workTrigger_ = &object;
    }

    void BuildOthers() {
        auto& connectors = Add(*root_, "LevelController", true).AddComponent<LevelController>();
        for (int level = 1; level <= 20; ++level) {
            connectors.Connectors.emplace_back(Add(*root_, "Connector" + std::to_string(level)));
        }
        auto& fuel = Add(*root_, "FuelPoint", true).AddComponent<FuelSystem>();
        auto& fuelBar = Add(*root_, "fuelBar").AddComponent<Slider>();
        fuelBar.maxValue = 100;
        fuel.fuelBar = fuelBar;
        auto& house = Add(*root_, "HouseCamMover", true).AddComponent<HouseCamMover>();
        house.LeftArow = Add(*root_, "LeftArow");
        house.RightArow = Add(*root_, "RightArow");
        house.HouseBuyBtn = Add(*root_, "HouseBuyBtn");
        house.HouseCams = {Add(*root_, "HouseCam0", true), Add(*root_, "HouseCam1")};
    }
};

}  // namespace furrow::test
