#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "monetization/ads_fixture.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"

namespace furrow::test {

// A play scene built in code under either controller (`Controller`: GameManagerScript or
// GameParkingController): one root object that holds the controller and every part, each part
// named after the field that refers to it so that tests look parts up by name. The services are
// those of the ads fixture with analytics started, so progression events and rewarded ads are
// real. Frames are 0.1 s. The career and parking fixtures build their mode's parts on it.
template <class Controller>
class LevelFixture : public AdsFixture {
protected:
    static constexpr float kLevelTime = 100;
    static constexpr float kCompleteWait = 2;
    static constexpr float kFailedWait = 3;

    // The build holds both play scenes (empty) so that restart and next have a scene to load.
    LevelFixture() {
        std::ofstream(assets_ / "scenes/build.json")
            << R"({"scenes": ["Startup", "Splash", "HomeScene", "CareerMode", "ParkingMode"]})";
        std::ofstream(assets_ / "scenes/ParkingMode.json") << R"({"objects": []})";
        AddServices();
        analytics_->Start();
    }
    ~LevelFixture() override { engine_.GetTime().timeScale = 1; }

    // Makes the root named `name` with the controller; `build` adds the parts before the scene
    // goes live. The controller's start runs in the first frame.
    template <class F>
    Controller& StartScene(const char* name, F build) {
        auto root = std::make_unique<SceneObject>(name);
        root_ = root.get();
        controller_ = &root->AddComponent<Controller>();
        build(*controller_);
        engine_.GetScene().Adopt(std::move(root));
        Frame();
        return *controller_;
    }
    // Removes the scene, to start another level in the same test.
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
    std::string Text(const std::string& name) { return Part(name).template GetComponent<TextLabel>()->text; }
    int Stored(std::string_view key) { return prefs_->GetInt(key); }
    int Cash() { return Stored(PrefsKeys::TotalEarning); }
    const auto& Progression() const { return analytics_->Sent(); }

    // A part under the root, hidden unless `active`.
    SceneObject& Add(const std::string& name, bool active = false) {
        SceneObject& object = root_->CreateChild(name);
        object.SetActive(active);
        parts_[name] = &object;
        return object;
    }
    Ref<TextLabel> Label(const std::string& name, const std::string& text = "") {
        auto& label = Add(name, true).template AddComponent<TextLabel>();
        label.text = text;
        return label;
    }
    // Each (name, field) pair becomes a hidden part set into that field of the controller.
    template <std::size_t N>
    void AddObjects(Controller& controller,
                    const std::pair<const char*, Ref<SceneObject> Controller::*> (&fields)[N]) {
        for (const auto& [name, field] : fields) {
            controller.*field = Add(name);
        }
    }
    template <std::size_t N>
    void AddLabels(Controller& controller,
                   const std::pair<const char*, Ref<TextLabel> Controller::*> (&fields)[N]) {
        for (const auto& [name, field] : fields) {
            controller.*field = Label(name);
        }
    }

    Controller* controller_ = nullptr;
    SceneObject* root_ = nullptr;
    std::map<std::string, SceneObject*> parts_;
};

}  // namespace furrow::test
