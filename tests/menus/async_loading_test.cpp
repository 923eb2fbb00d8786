// The global background loader: one instance for the whole run, ChangeScene outside and inside
// "Main", the popup's 5-second cover and 4.5-second fill, the hold below 0.8, the large banner,
// and loads that fail.
#include "menus/async_loading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "loading_fixture.h"
#include "monetization/ads_fixture.h"
#include "platform/ui/image.h"

namespace furrow::test {
namespace {

// The loader's object as a scene carries it: at the top, with its hidden popup and fill below.
AsyncLoading& MakeLoader(Scene& scene, const std::string& name = "AsyncLoading") {
    // The object is completed before Adopt hands it to the scene, so the loader already has its
    // popup and fill when the scene first runs it.
    auto object = std::make_unique<SceneObject>(name);
    auto& loader = object->AddComponent<AsyncLoading>();
    SceneObject& popup = object->CreateChild("LoadingPopup");
    popup.SetActive(false);
    auto& fill = popup.CreateChild("fill").AddComponent<Image>();
    fill.filled = true;
    loader.LoadingPopup = popup;
    loader.fill = fill;
    scene.Adopt(std::move(object));
    // Moving the pointer into the scene hands over ownership but does not move the object, so this
    // reference outlives the local variable.
    return loader;
}

class AsyncLoadingTest : public LoadingFixture {
protected:
    // The loader goes into the scene first and then gets a frame to start in, so each test body
    // begins with a running loader.
    AsyncLoadingTest() : async_(MakeLoader(engine_.GetScene())) { Tick(); }

    bool PopupShown() const { return async_.LoadingPopup->ActiveSelf(); }
    float Fill() const { return async_.fill->FillAmount(); }
    double Now() const { return engine_.GetTime().time; }
    AsyncLoading& async_;
};

// A fixture frame lasts 0.25 s, so the 25 frames below make 6.25 s. That is past the 5-second
// cover, and the first load has fully ended before the second loader appears.
TEST_F(AsyncLoadingTest, TheFirstLoaderIsTheInstanceForTheWholeRunAndALaterOneDestroysItself) {
    EXPECT_EQ(AsyncLoading::instance, &async_);
    EXPECT_TRUE(async_.Object().KeptAcrossLoads());
    async_.LoadScene("There");
    loader_->RunBackground();
    Tick(25);
    ASSERT_EQ(ActiveScene(), "There");

    // The returned reference is dropped on purpose: this loader is destroyed within the next
    // frame, and a kept reference would dangle.
    MakeLoader(engine_.GetScene(), "SecondLoader");
    Tick();
    EXPECT_EQ(engine_.GetScene().Find("SecondLoader"), nullptr);
    EXPECT_EQ(AsyncLoading::instance, &async_);
    EXPECT_NE(engine_.GetScene().Find("AsyncLoading"), nullptr);
}

TEST_F(AsyncLoadingTest, ChangeSceneOutsideMainOnlyKeepsTheNameForALaterInterLoad) {
    async_.ChangeScene("There");
    EXPECT_EQ(async_.Sc_name, "There");
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(async_.IsLoading());
    // Finishing the background work and waiting 7.5 s would bring in a load that ChangeScene had
    // queued by mistake. "Here" still being active shows that there was none.
    loader_->RunBackground();
    Tick(30);
    EXPECT_EQ(ActiveScene(), "Here");

    // Inter_Load takes no name. It loads the one ChangeScene stored, and the popup shows before a
    // frame has passed.
    async_.Inter_Load();
    EXPECT_TRUE(PopupShown()) << "shown at once";
    EXPECT_EQ(Fill(), 0);
    loader_->RunBackground();
    Tick(25);
    EXPECT_EQ(ActiveScene(), "There");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(async_.Sc_name, "There") << "kept until the next ChangeScene";
}

TEST_F(AsyncLoadingTest, ChangeSceneInMainShowsThePopupAtOnce) {
    // An empty scene is enough, since what matters here is the name of the active scene. The
    // loader survives the change because it is kept across loads.
    loader_->LoadSceneFromText("Main", R"({"objects": []})", false);
    Tick();
    ASSERT_EQ(ActiveScene(), "Main");
    // A value other than 0 is set first, so that the 0 below proves a reset and not an untouched
    // fill.
    async_.fill->SetFillAmount(0.7f);
    async_.ChangeScene("There");
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Fill(), 0);
    EXPECT_TRUE(async_.IsLoading());
    // Inside "Main" the name goes straight to the load, so nothing is stored for a later
    // Inter_Load.
    EXPECT_EQ(async_.Sc_name, "");
}

TEST_F(AsyncLoadingTest, ALoadReadyWithinTheWaitComesInAtOnceAndThePopupClosesAfterFiveSeconds) {
    // "Here" has gone live before the test begins, so the count is compared with this baseline at
    // the end and not with 0.
    const int hereLoads = engine_.GetLog().Count("[scene] Here is live");
    const double startedAt = Now();
    async_.LoadScene("There");
    async_.LoadScene("Here");  // ignored while the first load runs
    loader_->RunBackground();
    Tick();
    EXPECT_EQ(ActiveScene(), "There") << "activation is not held back during the wait";
    EXPECT_TRUE(PopupShown());

    // The 20-second bound ends the loop if the popup never closes, and the elapsed-time check
    // below then fails instead of the test hanging.
    while (PopupShown() && Now() < startedAt + 20) {
        const double elapsed = Now() - startedAt;
        // The fill follows the clock and not the load, which has already finished. At 2.25 s it is
        // 2.25 / 4.5 = 0.5, and from 4.5 s it stays at 1 until the popup closes at 5 s.
        EXPECT_NEAR(Fill(), std::min(elapsed / AsyncLoading::kFillSeconds, 1.0), 1e-5) << elapsed;
        EXPECT_FALSE(engine_.GetLog().Contains("Done Load")) << elapsed;
        Tick();
    }
    // An exact comparison works because 0.25 s steps add up without rounding, and 5 is a whole
    // number of them.
    EXPECT_DOUBLE_EQ(Now() - startedAt, AsyncLoading::kCoverSeconds) << "the first frame after the wait";
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(engine_.GetLog().Count("Done Load"), 1);
    EXPECT_FALSE(async_.IsLoading());
    Tick(30);
    EXPECT_EQ(ActiveScene(), "There");
    EXPECT_EQ(engine_.GetLog().Count("[scene] Here is live"), hereLoads)
        << "the second LoadScene started nothing";
}

TEST_F(AsyncLoadingTest, ASlowLoadIsHeldBelowPointEightAndLetInFromPointNine) {
    async_.LoadScene("There");
    // With an argument the background work stops at that progress. Without one, as further down,
    // it runs to the end.
    loader_->RunBackground(0.5f);
    Tick(20);  // the 5-second wait
    EXPECT_TRUE(LoggedDebug("0.5"));
    EXPECT_TRUE(PopupShown());

    // 0.85 lies between the two limits: no longer below 0.8, not yet at 0.9. The loader logs the
    // progress and goes on waiting.
    loader_->RunBackground(0.85f);
    Tick(3);
    EXPECT_TRUE(LoggedDebug("0.85"));
    EXPECT_TRUE(PopupShown()) << "from 0.8 up to 0.9 nothing changes";
    EXPECT_EQ(ActiveScene(), "Here");

    // The cover time is long over, so a finished load comes in and closes the popup within a
    // single frame.
    loader_->RunBackground();
    Tick();
    EXPECT_EQ(ActiveScene(), "There");
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(engine_.GetLog().Contains("Done Load"));
}

TEST_F(AsyncLoadingTest, ASceneThatDoesNotLoadIsLoggedAndThePlayerStaysWithoutThePopup) {
    struct Case {
        const char* scene;
        bool brokenFile;
        // Frames from LoadScene until the popup closes.
        int framesShown;
    };
    // A scene that does not exist is refused inside LoadScene, so its popup is already closed
    // before the first frame. A file that exists but cannot be read as a scene keeps the popup for
    // the full cover, 20 frames of 0.25 s.
    const Case cases[] = {{"Nowhere", false, 0}, {"There", true, 20}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scene);
        // Both cases share one log, so it is emptied to keep the messages of the first from
        // answering for the second.
        engine_.GetLog().ClearCaptured();
        if (test.brokenFile) {
            // The text is valid JSON, but its name is a number. The temporary stream closes at the
            // end of the statement, so the file is complete before LoadScene reads it.
            std::ofstream(folder_ / "scenes/There.json") << R"({"objects": [{"name": 5}]})";
        }
        async_.LoadScene(test.scene);
        loader_->RunBackground();
        for (int frame = 0; frame < test.framesShown; ++frame) {
            EXPECT_TRUE(PopupShown()) << frame;
            Tick();
        }
        EXPECT_FALSE(PopupShown());
        EXPECT_FALSE(async_.IsLoading());
        EXPECT_TRUE(engine_.GetLog().Contains("[menus] AsyncLoading:AsyncLoading: scene \"" +
                                              std::string(test.scene) +
                                              "\" did not load; staying in \"Here\""));
        EXPECT_FALSE(engine_.GetLog().Contains("Done Load"));
        Tick(25);
        EXPECT_EQ(ActiveScene(), "Here");
        EXPECT_FALSE(PopupShown());
    }
}

// With the ads manager of the start-up scene: the large banner stays from the start of the load
// until the gate opens.
class AsyncLoadingBannerTest : public AdsFixture {};

TEST_F(AsyncLoadingBannerTest, TheLargeBannerCoversTheLoadUntilThePopupCloses) {
    AddServices();
    MakeManager();
    StartFrame();
    TickSeconds(4);
    // From here on a load advances only through RunBackground, which lets the test choose when the
    // scene is ready.
    loader_->SetManualBackground(true);
    // The ads manager may already show banners of its own, so the checks look for one more than
    // this count.
    const std::size_t banners = Network().VisibleBanners().size();
    AsyncLoading& loader = MakeLoader(engine_.GetScene());
    engine_.Tick(0.1);

    loader.LoadScene("HomeScene");
    engine_.Tick(0.1);
    loader_->RunBackground();
    EXPECT_EQ(Network().VisibleBanners().size(), banners + 1);
    // Together with the 0.1 s frame above this makes 4.9 s, just short of the 5-second cover. The
    // 0.4 s further down carries it to 5.3 s, past the end.
    TickSeconds(4.8);
    EXPECT_EQ(loader_->ActiveSceneName(), "HomeScene");
    EXPECT_EQ(Network().VisibleBanners().size(), banners + 1) << "still covered after the scene came in";
    TickSeconds(0.4);
    EXPECT_FALSE(loader.LoadingPopup->ActiveSelf());
    EXPECT_EQ(Network().VisibleBanners().size(), banners);
}

}  // namespace
}  // namespace furrow::test
