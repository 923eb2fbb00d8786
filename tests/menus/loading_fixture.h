#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/type_builder.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "support/shipped_strings.h"
#include "support/temp_folder.h"

namespace furrow::test {

// A component of the current scene that runs a loading transition on itself, as the menus do.
class SwitchCaller : public Component {
public:
    static void Describe(TypeBuilder<SwitchCaller>&) {}
};

// An engine with a scene loader over a build of two scenes, "Here" (the current one) and "There",
// whose background stage moves only when the test says so. The loading bar (0 to 100) and its
// text sit on "Hud", kept across loads, so that a test can read them after the new scene came in;
// the caller sits on "Menu" in "Here" and ends with it.
class LoadingFixture : public ::testing::Test {
protected:
    // Exact in binary, so that 12 frames are 3 seconds.
    static constexpr double kFrame = 0.25;

    LoadingFixture() : folder_("furrow-loading") {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
        LoadShippedStrings(engine_);
        std::filesystem::create_directories(folder_ / "scenes");
        std::ofstream(folder_ / "scenes/build.json") << R"({"scenes": ["Here", "There"]})";
        std::ofstream(folder_ / "scenes/Here.json") << R"({"objects": []})";
        std::ofstream(folder_ / "scenes/There.json") << R"({"objects": [{"name": "Barn"}]})";
        loader_ = &engine_.AddSystem<SceneLoader>(engine_, folder_.Path());
        loader_->LoadScene("Here");
        engine_.Tick(kFrame);
        loader_->SetManualBackground(true);

        SceneObject& hud = engine_.GetScene().CreateObject("Hud");
        hud.KeepAcrossLoads();
        bar_ = &hud.AddComponent<Slider>();
        bar_->maxValue = 100;
        text_ = &hud.AddComponent<TextLabel>();
        caller_ = &engine_.GetScene().CreateObject("Menu").AddComponent<SwitchCaller>();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick(kFrame);
        }
    }
    const std::string& ActiveScene() const { return loader_->ActiveSceneName(); }
    // A debug line that reads exactly `line` (loading screens write their progress there).
    bool LoggedDebug(const std::string& line) {
        for (const LogLine& logged : engine_.GetLog().Captured()) {
            if (logged.level == LogLevel::Debug && logged.text == line) {
                return true;
            }
        }
        return false;
    }

    TempFolder folder_;
    Engine engine_;
    SceneLoader* loader_ = nullptr;
    Slider* bar_ = nullptr;
    TextLabel* text_ = nullptr;
    SwitchCaller* caller_ = nullptr;
};

}  // namespace furrow::test
