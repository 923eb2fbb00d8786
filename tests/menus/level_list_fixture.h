#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "setup/game_types.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "monetization/ads_fixture.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_raycaster.h"

namespace furrow::test {

// The shipped level list prefabs on a canvas of a home scene built from text, in a build whose
// play scenes are empty, with the services of the ads fixture. Background loads move only when
// the test says so (RunBackground), so a test sees which scene a switch brings in.
class LevelListFixture : public AdsFixture {
protected:
    static constexpr double kFrame = 0.1;

    LevelListFixture() {
        std::ofstream(assets_ / "scenes/build.json")
            << R"({"scenes": ["Startup", "Splash", "HomeScene", "CareerMode", "ParkingMode"]})";
        std::ofstream(assets_ / "scenes/ParkingMode.json") << R"({"objects": []})";
        const std::filesystem::path shipped = ShippedAssets() / "prefabs";
        std::filesystem::create_directories(assets_ / "prefabs");
        for (const char* prefab : {"levelButton", "careerLevelList", "parkingLevelList"}) {
            const std::string file = std::string(prefab) + ".json";
            std::filesystem::copy_file(shipped / file, assets_ / "prefabs" / file);
        }
        AddServices();
        RegisterGameTypes(engine_.Types());
        LevelManager::levelNumber = 1;
        LevelParkingManager::levelNumber = 1;
    }
    ~LevelListFixture() override {
        LevelManager::levelNumber = 1;
        LevelParkingManager::levelNumber = 1;
    }

    static std::filesystem::path ShippedAssets() {
        const char* source = std::getenv("FURROW_SOURCE_DIR");
        return std::filesystem::path(source != nullptr ? source : ".") / "assets";
    }

    // Loads the home scene with `list` ("careerLevelList" or "parkingLevelList") shown, as the
    // mode selection leaves it, and plays the frame in which its star rows first run.
    void Open(const std::string& list) {
        const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"prefab": ")" +
                                  list +
                                  R"(", "active": true}, {"name": "garagePanel", "active": false}]}]})";
        SceneLoadHandle load = loader_->LoadSceneFromText("HomeScene", scene, false);
        Frame();
        ASSERT_TRUE(load.Done());
        ASSERT_FALSE(load.Failed()) << (load.Errors().empty() ? "" : load.Errors().front().ToString());
        Frame();
        loader_->SetManualBackground(true);
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick(kFrame);
        }
    }
    // Lets the background load finish; returns the scene that came in.
    std::string FinishLoad() {
        loader_->RunBackground();
        Frame(2);
        return loader_->ActiveSceneName();
    }

    void Press(const std::string& path) {
        const UiPressResult pressed = UiRaycaster::PressPath(engine_.GetScene(), path);
        ASSERT_TRUE(pressed) << pressed.reason;
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* found = engine_.GetScene().Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return *found;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    // How many of the star images of `level`'s button are shown.
    int StarsShown(const std::string& list, int level) {
        int shown = 0;
        for (int star = 1; star <= 3; ++star) {
            shown += Shown(Button(list, level) + "/stars/star" + std::to_string(star)) ? 1 : 0;
        }
        return shown;
    }
    static std::string Button(const std::string& list, int level) {
        return "**/" + list + "/levelButtons/Level" + std::to_string(level);
    }
    int AdEvents(const std::string& placement) const {
        int count = 0;
        for (const AnalyticsEvent& event : analytics_->Sent()) {
            count += event.kind == AnalyticsEventKind::Ad && event.location == placement ? 1 : 0;
        }
        return count;
    }
    // The ads manager started, with an interstitial loaded.
    void StartAds() {
        MakeManager();
        StartFrame();
        TickSeconds(4);
    }
};

}  // namespace furrow::test
