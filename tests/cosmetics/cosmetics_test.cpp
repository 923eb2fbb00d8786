// The chosen tractor's material set on a model, and the texture scroll in scaled time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cosmetics/animationtexture.h"
#include "cosmetics/color_changer.h"
#include "cosmetics/material_data.h"
#include "menus/tractor_selection.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_object.h"

namespace furrow::test {
namespace {

// Each test gets a fresh fixture, and with it a fresh engine, scene and log, so objects and
// captured lines do not carry over from one test to the next.
class CosmeticsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    CosmeticsTest() {
        // Muting and capturing are independent: the tests look for reported errors in the captured
        // lines even though the log is muted.
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
    }
    // The index is static and outlives the fixture, so it goes back to 0 here. Otherwise a choice
    // such as -1 would leak into the next test of the process.
    ~CosmeticsTest() override { TractorSelection::tractorIndex = 0; }

    // A model painted as authored, with a ColorChanger listing `sets` (one set per tractor).
    MeshRenderer& AddPaintedModel(const std::vector<std::vector<std::string>>& sets) {
        // The model is built outside the scene and adopted last, so the renderer's materials and
        // the changer's sets are complete before the scene sees them. The returned reference stays
        // usable because moving the pointer does not move the object.
        auto model = std::make_unique<SceneObject>("showroomModel");
        auto& renderer = model->AddComponent<MeshRenderer>();
        renderer.materials = {"tractor_red", "#202020"};
        auto& changer = model->AddComponent<ColorChanger>();
        for (std::size_t i = 0; i < sets.size(); ++i) {
            // One child per set: the entry at position i of `mats` comes from the child "set" + i,
            // so a tractor index selects the child of the same number.
            SceneObject& holder = model->CreateChild("set" + std::to_string(i));
            auto& data = holder.AddComponent<MaterialData>();
            data.mats = sets[i];
            changer.mats.push_back(&data);
        }
        engine_.GetScene().Adopt(std::move(model));
        return renderer;
    }

    // Names come in slot order, so comparing the lists checks the number of materials as well as
    // their order.
    std::vector<std::string> Names(MeshRenderer& renderer) {
        std::vector<std::string> names;
        for (const Material& material : renderer.Materials()) {
            names.push_back(material.name);
        }
        return names;
    }

    Engine engine_;
};

TEST_F(CosmeticsTest, TheModelWearsTheChosenTractorsSetFromItsFirstFrame) {
    const std::vector<std::vector<std::string>> sets = {
        {"tractor_red"},  {"tractor_green"}, {"tractor_blue"}, {"tractor_yellow", "#101010", "#FFFFFF"}, {},
        {"tractor_white"}};
    // An empty `error` means that the log must hold no "[engine]" line for the case. Otherwise it
    // is a part of the expected message.
    struct Case {
        int chosen;
        std::vector<std::string> shown;
        std::string error;
    };
    // Must match the materials that AddPaintedModel gives the renderer, as it stands for a model
    // left untouched.
    const std::vector<std::string> authored = {"tractor_red", "#202020"};
    // The authored model has two materials. Set 3 turns them into three and set 0 into one, so the
    // chosen set replaces the whole list and not just the slots it covers. With six sets the valid
    // indexes are 0 to 5, so 6 and -1 lie just outside either end.
    const std::vector<Case> cases = {
        {3, {"tractor_yellow", "#101010", "#FFFFFF"}, ""},
        {0, {"tractor_red"}, ""},
        {4, authored, ""},  // an empty set keeps the model as authored
        {6, authored, "ColorChanger OnCreate: mats has no entry 6 (it has 6)"},
        {-1, authored, "mats has no entry -1 (it has 6)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.chosen);
        TractorSelection::tractorIndex = test.chosen;
        // Models of earlier cases stay in the scene and their messages in the log. Clearing keeps
        // a case from being judged by a line that an earlier one caused.
        engine_.GetLog().ClearCaptured();
        MeshRenderer& renderer = AddPaintedModel(sets);  // shown in the middle of a frame
        // No Tick runs between adding the model and this check, so the set has to be on the model
        // by the time Adopt returns.
        EXPECT_EQ(Names(renderer), test.shown);
        // Several changers exist from the second case on, and `instance` must be the newest.
        EXPECT_EQ(ColorChanger::instance.Get(), renderer.Object().GetComponent<ColorChanger>());
        if (test.error.empty()) {
            EXPECT_FALSE(engine_.GetLog().Contains("[engine]"));
        } else {
            EXPECT_TRUE(engine_.GetLog().Contains(test.error));
        }
    }
}

TEST_F(CosmeticsTest, ASetWithABadMaterialIsReportedAndChangesNothing) {
    TractorSelection::tractorIndex = 1;
    // Index 1 picks the second set, whose first material is valid and whose second is not. The
    // valid one must not be applied alone, and the message gives the set's index followed by the
    // material's.
    MeshRenderer& renderer = AddPaintedModel({{"tractor_red"}, {"tractor_green", "no_such_paint"}});
    EXPECT_EQ(Names(renderer), (std::vector<std::string>{"tractor_red", "#202020"}));
    EXPECT_TRUE(engine_.GetLog().Contains("mats[1].mats[1]: "));
}

class TextureScrollTest : public CosmeticsTest {
protected:
    TextureScrollTest() {
        auto pond = std::make_unique<SceneObject>("pond");
        renderer_ = &pond->AddComponent<MeshRenderer>();
        // Two materials, so that a test can tell scrolling the first from scrolling both.
        renderer_->materials = {"#2A6FB0/water", "#FFFFFF"};
        scroll_ = &pond->AddComponent<Animationtexture>();
        engine_.GetScene().Adopt(std::move(pond));
    }

    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just under an
        // integer loses no frame: 2.0 / 0.02 gives 100 frames, and Play(kFrame) gives one.
        for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) {
            engine_.Tick(kFrame);
        }
    }

    Vec2 Offset() { return renderer_->Materials()[0].mainTextureOffset; }

    // Both point into the pond, which the engine's scene owns after Adopt, so they last as long as
    // the scene keeps that object.
    MeshRenderer* renderer_ = nullptr;
    Animationtexture* scroll_ = nullptr;
};

TEST_F(TextureScrollTest, TheDefaultSpeedMovesOneFullWidthInTwoSecondsAndStopsInAPause) {
    Play(2.0);
    // 100 frames of 0.02 s at the default -0.5 widths per second give -1.0.
    EXPECT_NEAR(Offset().x, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Offset().y, 0.0f);
    EXPECT_EQ(renderer_->Materials()[1].mainTextureOffset, Vec2(0, 0));

    // The 50 frames of Play(1.0) still run, but each advances scaled time by 0.
    engine_.GetTime().timeScale = 0;
    Play(1.0);
    EXPECT_NEAR(Offset().x, -1.0f, 1e-4f);

    // Never wrapped: the offset keeps growing past whole widths.
    engine_.GetTime().timeScale = 1;
    // A new speed continues from the current offset: x goes from -1.0 by 4 * 0.25 to 0, and y from
    // 0 by 4 * 1.5 to 6. The tolerance is wider because rounding adds up over more frames.
    scroll_->Animationspeed = {0.25f, 1.5f};
    Play(4.0);
    EXPECT_NEAR(Offset().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Offset().y, 6.0f, 1e-3f);
}

TEST_F(TextureScrollTest, ADisabledRendererKeepsItsPictureAndJumpsWhenBack) {
    Play(1.0);
    // The component keeps counting in `uvOffset` while the material stays at -0.5. The first frame
    // after enabling writes the whole sum, -1.0 plus one step of -0.01.
    renderer_->SetEnabled(false);
    Play(1.0);
    EXPECT_NEAR(Offset().x, -0.5f, 1e-4f);
    EXPECT_NEAR(scroll_->uvOffset.x, -1.0f, 1e-4f);
    renderer_->SetEnabled(true);
    Play(kFrame);
    EXPECT_NEAR(Offset().x, -1.0f - 0.5f * kFrame, 1e-4f);
}

TEST_F(CosmeticsTest, AScrollWithoutRendererIsReportedOnce) {
    engine_.GetScene().CreateObject("bareWater").AddComponent<Animationtexture>();
    // Ten frames with a single message show that the missing renderer is not reported again every
    // frame.
    for (int i = 0; i < 10; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_EQ(engine_.GetLog().Count("no MeshRenderer on this object to scroll"), 1);
}

}  // namespace
}  // namespace furrow::test
