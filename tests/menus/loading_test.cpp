// The loading screen of a scene by build position: raw progress on its bar, progress x 100 as
// text, the gate opened at 0.9; a position outside the build and a scene that does not load.
#include "menus/loading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "loading_fixture.h"

namespace furrow::test {
namespace {

// The bar and the text are kept across loads, so that they can be read after the scene came in.
class LoadingTest : public LoadingFixture {
protected:
    LoadingTest() {
        SceneObject& bar = engine_.GetScene().CreateObject("progress");
        bar.KeepAcrossLoads();
        progress_ = &bar.AddComponent<Slider>();
        SceneObject& text = engine_.GetScene().CreateObject("loadingText");
        text.KeepAcrossLoads();
        loadingText_ = &text.AddComponent<TextLabel>();
    }

    Loading& MakeLoading(int sceneNo) {
        auto object = std::make_unique<SceneObject>("Loading");
        auto& loading = object->AddComponent<Loading>();
        loading.sceneNo = sceneNo;
        loading.progress = *progress_;
        loading.loadingText = *loadingText_;
        engine_.GetScene().Adopt(std::move(object));
        return loading;
    }

    Slider* progress_ = nullptr;
    TextLabel* loadingText_ = nullptr;
};

TEST_F(LoadingTest, FollowsTheRawProgressAndLetsTheSceneInInTheFrameItShowsNinety) {
    Loading& loading = MakeLoading(1);
    Tick();
    EXPECT_FALSE(loading.asyncOp.AllowActivation()) << "held back from the first frame";

    loader_->RunBackground(0.5f);
    Tick();
    EXPECT_FLOAT_EQ(progress_->Value(), 0.5f);
    EXPECT_EQ(loadingText_->text, "50");
    EXPECT_TRUE(LoggedDebug("0.5"));
    EXPECT_FALSE(loading.asyncOp.AllowActivation());
    EXPECT_EQ(ActiveScene(), "Here");

    loader_->RunBackground();  // prepared: held at 0.9 until the screen lets it in
    EXPECT_FLOAT_EQ(loading.asyncOp.Progress(), 0.9f);
    Tick();
    EXPECT_EQ(ActiveScene(), "There") << "activation allowed in the frame that saw 0.9";
    EXPECT_EQ(loadingText_->text, "90");
    EXPECT_FLOAT_EQ(progress_->Value(), 0.9f);
    EXPECT_FALSE(LoggedDebug("0.9")) << "only progress below 0.9 is written to the log";
}

TEST_F(LoadingTest, ASceneThatCannotLoadIsLoggedOnceAndTheScreenStopsFollowingIt) {
    struct Case {
        const char* name;
        int sceneNo;
        bool brokenFile;
    };
    const Case cases[] = {{"outside the build", 7, false}, {"broken scene file", 1, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.brokenFile) {
            std::ofstream(folder_ / "scenes/There.json") << R"({"objects": [{"name": 5}]})";
        }
        Loading& loading = MakeLoading(test.sceneNo);
        Tick();
        loader_->RunBackground();
        Tick(3);
        EXPECT_EQ(loadingText_->text, "Loading failed");
        EXPECT_FALSE(loading.Enabled());
        EXPECT_EQ(engine_.GetLog().Count("[menus] Loading:Loading: the scene at sceneNo " +
                                         std::to_string(test.sceneNo) + " did not load"),
                  1);
        EXPECT_EQ(ActiveScene(), "Here");
        engine_.GetScene().Destroy(loading.Object());
        Tick();
    }
}

}  // namespace
}  // namespace furrow::test
