#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "monetization/ads_fixture.h"
#include "parking/game_parking_controller.h"
#include "parking/lvl_parking_info.h"
#include "parking/parking_filler.h"
#include "parking/player_parking_trigger.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"

namespace furrow::test {

// A parking scene built in code: the controller with every panel and text it uses, twenty levels of
// 100 s with their spawn points, six tractors (kinematic boxes tagged "Player" with their parking
// trigger), the parking image with its filler, one parking spot and one obstacle, all named after
// their fields. The services are those of the ads fixture (analytics started), so progression
// events and rewarded ads are real; the build also holds an empty "ParkingMode". Frames are 0.1 s.
class ParkingFixture : public AdsFixture {
protected:
    static constexpr float kLevelTime = 100;
    static constexpr float kCompleteWait = 2;
    static constexpr float kFailedWait = 3;
    static constexpr int kSceneReward = 200;
    static constexpr Vec3 kSpot{0, 0, -20};
    static constexpr Vec3 kObstacle{20, 0, -20};
    // Seconds of a hold in the spot, with a frame's margin.
    static constexpr double kSpotHold = ParkingFiller::kHoldSeconds + 0.15;

    ParkingFixture() {
        std::ofstream(assets_ / "scenes/build.json")
            << R"({"scenes": ["Startup", "Splash", "HomeScene", "CareerMode", "ParkingMode"]})";
        std::ofstream(assets_ / "scenes/ParkingMode.json") << R"({"objects": []})";
        AddServices();
        analytics_->Start();
    }
    ~ParkingFixture() override {
        engine_.GetTime().timeScale = 1;
        LevelParkingManager::levelNumber = 1;
        TractorSelection::tractorIndex = 0;
    }

    // Builds the scene for `level` with garage tractor `tractor` chosen; `configure` may change
    // scene values before the scene goes live. The controller's start runs in the first frame.
    template <class F>
    GameParkingController& StartLevel(int level, int tractor, F configure) {
        LevelParkingManager::levelNumber = level;
        TractorSelection::tractorIndex = tractor;
        auto root = std::make_unique<SceneObject>("Parking");
        root_ = root.get();
        controller_ = &root->AddComponent<GameParkingController>();
        BuildController(*controller_);
        BuildTractors(*controller_);
        BuildGround();
        configure(*controller_);
        engine_.GetScene().Adopt(std::move(root));
        Frame();
        return *controller_;
    }
    GameParkingController& StartLevel(int level, int tractor = 0) {
        return StartLevel(level, tractor, [](GameParkingController&) {});
    }
    // Removes the parking scene and starts `level` afresh; `lives` below 0 keeps the default.
    GameParkingController& ClearAndStart(int level, int lives, int tractor = 0) {
        ClearLevel();
        return StartLevel(level, tractor, [lives](GameParkingController& c) {
            if (lives >= 0) {
                c.life = lives;
            }
        });
    }
    void ClearLevel() {
        if (root_ != nullptr) {
            engine_.GetScene().Destroy(*root_);
            engine_.GetScene().FlushDestroys();
            root_ = nullptr;
        }
        parts_.clear();
        engine_.GetTime().timeScale = 1;
    }
    // Started and confirmed, with `lives` forgiven hits.
    GameParkingController& Play(int level, int lives = 0) {
        GameParkingController& controller =
            StartLevel(level, 0, [lives](GameParkingController& c) { c.life = lives; });
        controller.StartGamePlayOK();
        return controller;
    }

    void Frame() { engine_.Tick(0.1); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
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
    LvlParkingInfo& Level(int level) {
        return *Part("Level" + std::to_string(level)).GetComponent<LvlParkingInfo>();
    }
    SceneObject& Tractor() { return *controller_->activeTractor; }
    float Fill() { return Part("ParkingImage").GetComponent<Image>()->FillAmount(); }
    int Stored(std::string_view key) { return prefs_->GetInt(key); }
    int Cash() { return Stored(PrefsKeys::TotalEarning); }
    const auto& Progression() const { return analytics_->Sent(); }

    // The tractor moves in (and stays) at once; the physics world sees it in the next step.
    void MoveTo(Vec3 position) {
        Tractor().SetPosition(position);
        Frame();
    }
    void DriveIntoSpot() { MoveTo(kSpot); }
    void LeaveSpot() { MoveTo(kSpot + Vec3(0, 0, 10)); }
    // Into the obstacle's face and back out: one new contact.
    void HitObstacle() {
        MoveTo(kObstacle + Vec3(-1.4f, 0, 0));
        MoveTo(kObstacle + Vec3(-6, 0, 0));
    }

    GameParkingController* controller_ = nullptr;
    SceneObject* root_ = nullptr;
    std::map<std::string, SceneObject*> parts_;

private:
    SceneObject& Add(SceneObject& parent, const std::string& name, bool active = false) {
        SceneObject& object = parent.CreateChild(name);
        object.SetActive(active);
        parts_[name] = &object;
        return object;
    }
    Ref<TextLabel> Label(const std::string& name, const std::string& text = "") {
        auto& label = Add(*root_, name, true).AddComponent<TextLabel>();
        label.text = text;
        return label;
    }
    static BoxCollider& AddBox(SceneObject& object, Vec3 size, bool trigger) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    void BuildController(GameParkingController& controller) {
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
        for (const auto& [name, field] : objects) {
            controller.*field = Add(*root_, name);
        }
        const std::pair<const char*, Ref<TextLabel> GameParkingController::*> labels[] = {
            {"timeRemainingText", &GameParkingController::timeRemainingText},
            {"loadingPercent", &GameParkingController::loadingPercent},
            {"finalScoreText", &GameParkingController::finalScoreText},
            {"lvlReward", &GameParkingController::lvlReward},
            {"doubleCashTxt", &GameParkingController::doubleCashTxt},
        };
        for (const auto& [name, field] : labels) {
            controller.*field = Label(name);
        }
        controller.lifeTxt = Label("lifeTxt", "0");
        auto& bar = Add(*root_, "loadingBar", true).AddComponent<Slider>();
        bar.maxValue = 100;
        controller.loadingBar = bar;
        controller.levelReward = kSceneReward;
        controller.levelCompleteTime = kCompleteWait;
        controller.levelFailedTime = kFailedWait;
        for (int level = 1; level <= 20; ++level) {
            SceneObject& object = Add(*root_, "Level" + std::to_string(level));
            auto& data = object.AddComponent<LvlParkingInfo>();
            data.levelTime = kLevelTime;
            SceneObject& spawn = object.CreateChild("spawnPoint");
            spawn.SetPosition(Vec3(static_cast<float>(level), 0, 5));
            spawn.SetRotation(QuatFromEulerDegrees(Vec3(0, 90, 0)));
            data.spawnPoint = spawn;
            controller.ALLParkingLevels.emplace_back(object);
        }
    }

    void BuildTractors(GameParkingController& controller) {
        auto& image = Add(*root_, "ParkingImage").AddComponent<Image>();
        image.filled = true;
        image.Object().AddComponent<ParkingFiller>();
        SceneObject& hitEmoji = Add(*root_, "hitEmoji");
        SceneObject& finishParticles = Add(*root_, "finishParticles");
        SceneObject& hitVFX = Add(*root_, "hitVFX", true);
        hitVFX.SetPosition(Vec3(0, -100, 0));
        std::vector<Ref<SceneObject>> emojis;
        for (int i = 0; i < 7; ++i) {
            emojis.emplace_back(Add(*root_, "WinEmoji" + std::to_string(i)));
        }
        for (int tractor = 0; tractor < 6; ++tractor) {
            SceneObject& object = Add(*root_, "Tractor" + std::to_string(tractor));
            object.SetTag("Player");
            object.SetPosition(Vec3(-50.0f - 10 * tractor, 0, 0));
            AddBox(object, Vec3(1), false);
            auto& body = object.AddComponent<Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            auto& trigger = object.AddComponent<PlayerParkingTrigger>();
            trigger.ParkingImage = image;
            trigger.hitEmoji = hitEmoji;
            trigger.WinEmojis = emojis;
            trigger.finishParticles = finishParticles;
            trigger.hitVFX = hitVFX;
            controller.ALLTractors.emplace_back(object);
        }
    }

    void BuildGround() {
        SceneObject& spot = Add(*root_, "spot", true);
        spot.SetTag("ParkPoint");
        spot.SetPosition(kSpot);
        AddBox(spot, Vec3(4), true);
        SceneObject& obstacle = Add(*root_, "obstacle", true);
        obstacle.SetTag("Failed");
        obstacle.SetPosition(kObstacle);
        AddBox(obstacle, Vec3(2), false);
        SceneObject& bale = Add(*root_, "bale", true);
        bale.SetPosition(kObstacle + Vec3(0, 0, 10));
        AddBox(bale, Vec3(2), false);
    }
};

}  // namespace furrow::test
