// The home menu's showroom stands the tractor the player drives: the model at the chosen index
// each time it is shown, none for an index without a model.
#include "menus/chosen_tractor_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/tractor_selection.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

namespace furrow::test {
namespace {

class ChosenTractorDisplayTest : public ::testing::Test {
protected:
    ChosenTractorDisplayTest() {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
        auto showroom = std::make_unique<SceneObject>("showroomTractors");
        showroom->SetActive(false);
        auto& display = showroom->AddComponent<ChosenTractorDisplay>();
        for (int i = 0; i < 6; ++i) {
            display.models.push_back(showroom->CreateChild("Tractor" + std::to_string(i)));
        }
        showroom_ = &engine_.GetScene().Adopt(std::move(showroom));
    }
    ~ChosenTractorDisplayTest() override { TractorSelection::tractorIndex = 0; }

    // The index of the one model shown; -1 for none, -2 for several.
    int Shown() const {
        int shown = -1;
        for (int i = 0; i < 6; ++i) {
            if (showroom_->Child(i).ActiveSelf()) {
                shown = shown == -1 ? i : -2;
            }
        }
        return shown;
    }

    Engine engine_;
    SceneObject* showroom_ = nullptr;
};

TEST_F(ChosenTractorDisplayTest, EachShowingStandsTheChosenTractor) {
    struct Case {
        int chosen;
        int shown;
    };
    for (const Case& test : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, -1}, Case{-1, -1}, Case{2, 2}}) {
        SCOPED_TRACE(test.chosen);
        TractorSelection::tractorIndex = test.chosen;
        engine_.GetLog().ClearCaptured();
        showroom_->SetActive(true);
        EXPECT_EQ(Shown(), test.shown);
        EXPECT_EQ(
            engine_.GetLog().Contains("models has no entry " + std::to_string(test.chosen) + " (it has 6)"),
            test.shown == -1);
        showroom_->SetActive(false);
    }
}

}  // namespace
}  // namespace furrow::test
