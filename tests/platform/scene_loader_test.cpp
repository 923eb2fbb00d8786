// The scene loader: by name and build index, in the background with its activation gate, from
// text, and what survives a load.
#include "platform/scenes/scene_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/scenes/wait_load.h"
#include "platform/tween/tween.h"
#include "scene_fixture.h"
#include "support/temp_folder.h"

namespace furrow::test {
namespace {

// Ticks are a fixed sixtieth of a second, so times turn into frame counts: 300 ticks are 5
// seconds.
constexpr double kFrame = 1.0 / 60.0;

// A probe for what a load ends and what it spares: frames counts the turns of its routine, angle
// is the target of a tween, and journal collects its notes under the object's name.
class Spinner : public Component {
public:
    // Not owned, and not published by Describe, so a test points it at its own list once the
    // component exists. While it is null, notes are dropped.
    std::vector<std::string>* journal = nullptr;
    int frames = 0;
    float angle = 0;

    // Publishes Ping under the name that DelayedCall is later given as a string.
    static void Describe(TypeBuilder<Spinner>& type) { type.Operation("Ping", &Spinner::Ping); }

    void Ping() { Note("Ping"); }
    // Has no end of its own, so it runs until its owner goes. It counts before it waits, which
    // makes each resumption worth one frame.
    Routine Spin() {
        while (true) {
            ++frames;
            co_await NextFrame{};
        }
    }
    // Takes the handle by value because the coroutine outlives the call that starts it, and a
    // reference could dangle on resumption. The scene's name is read after the wait, so the note
    // shows which scene was live then.
    Routine WaitScene(SceneLoadHandle handle) {
        co_await WaitLoad{handle};
        Note("loaded " + GetEngine().GetScene().Name());
    }

private:
    void Note(std::string line) {
        if (journal != nullptr) {
            journal->push_back(Object().Name() + ": " + line);
        }
    }
};

// Set in OnCreate, as the game's own instances are.
class Hub : public Component {
public:
    static inline Ref<Hub> instance;

protected:
    void OnCreate() override { instance = this; }
    // The instance is static and outlives scenes and tests, so it is cleared here to keep later
    // ones from seeing a hub that has gone.
    void OnDestroy() override { instance = nullptr; }
};

// Records at enable time whether the hub was already there, which makes the order of creating and
// enabling visible to a test.
class HubUser : public Component {
public:
    bool sawHub = false;

protected:
    void OnEnable() override { sawHub = static_cast<bool>(Hub::instance); }
};

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call.
    std::ofstream(file) << text;
}

// A small build on disk: three scenes and a prefab.
struct AssetsOnDisk {
    AssetsOnDisk() {
        // Position in this list is the build index: Startup is 0, Splash 1 and Home 2.
        Write(assets / "scenes/build.json", R"({"scenes": ["Startup", "Splash", "Home"]})");
        Write(assets / "scenes/Startup.json",
              R"({"objects": [{"name": "Windmill", "components": [{"type": "Spinner"}]}]})");
        Write(assets / "scenes/Splash.json", R"({"objects": [{"name": "Logo"},
            {"name": "Field", "grid": {"prefab": "wheat", "rows": 2, "columns": 2}}]})");
        // Menu, which looks for the hub, stands before Manager, which provides it. If objects were
        // created and enabled one by one, Menu would find no hub.
        Write(assets / "scenes/Home.json",
              R"({"objects": [{"name": "Menu", "components": [{"type": "HubUser"}]},
            {"name": "Manager", "components": [{"type": "Hub"}]}]})");
        Write(assets / "prefabs/wheat.json", R"({"name": "wheat", "tag": "Wheat"})");
    }

    // Must stay above assets, whose initializer reads its path. Both are ready before the
    // constructor body writes the files.
    TempFolder folder{"furrow-scenes"};
    std::filesystem::path assets = folder.Path() / "assets";
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Runs after the members are set up, so the loader already exists, but before a test can load
    // a scene that names these types.
    SceneLoaderTest() {
        AddSceneTestTypes(engine.Types());
        engine.Types().Add<Spinner>();
        engine.Types().Add<Hub>();
        engine.Types().Add<HubUser>();
        engine.GetLog().StartCapture();
        engine.GetLog().Mute();
    }

    // Ticks until the load is done (a real worker thread prepares it); false after ten seconds.
    bool TickUntilDone(const SceneLoadHandle& handle, std::vector<float>* progress = nullptr) {
        for (int i = 0; i < 10000 && !handle.Done(); ++i) {
            if (progress != nullptr) {
                // Taken before the tick, so the final 1.0 is not in the list and the caller has to
                // add it.
                progress->push_back(handle.Progress());
            }
            engine.Tick(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return handle.Done();
    }

    Spinner& KeptSpinner() {
        SceneObject& kept = engine.GetScene().CreateObject("Loader");
        // Marked as kept before the caller's next load, so the returned reference stays good when
        // the scene is replaced.
        kept.KeepAcrossLoads();
        auto& spinner = kept.AddComponent<Spinner>();
        spinner.journal = &journal;
        return spinner;
    }

    // The order matters: the loader needs the folder and the engine to exist first. Destruction
    // runs the other way, so the engine goes before the journal its spinners point to and before
    // the files on disk.
    AssetsOnDisk disk;
    std::vector<std::string> journal;
    Engine engine;
    SceneLoader& loader = engine.AddSystem<SceneLoader>(engine, disk.assets);
};

// A plain load is already prepared when the call returns and waits at 0.9 for the swap at the end
// of the tick. So Logo cannot be found until one tick has passed, and one tick is enough.
TEST_F(SceneLoaderTest, LoadsByBuildIndexAndByNameAtTheEndOfTheFrame) {
    SceneLoadHandle byIndex = loader.LoadScene(1);
    EXPECT_FALSE(byIndex.Done());
    EXPECT_FLOAT_EQ(byIndex.Progress(), 0.9f);
    EXPECT_EQ(engine.GetScene().Find("Logo"), nullptr);
    engine.Tick(kFrame);
    EXPECT_TRUE(byIndex.Done());
    EXPECT_FALSE(byIndex.Failed());
    EXPECT_FLOAT_EQ(byIndex.Progress(), 1.0f);
    EXPECT_EQ(loader.ActiveSceneName(), "Splash");
    EXPECT_EQ(loader.ActiveSceneBuildIndex(), 1);
    // The 2 by 2 grid makes four wheat objects, so number 3 is the last when counting from 0.
    ASSERT_NE(engine.GetScene().Find("Field/wheat3"), nullptr);
    EXPECT_TRUE(engine.GetScene().Find("Field/wheat3")->ActiveInHierarchy());

    loader.LoadScene("Startup");
    engine.Tick(kFrame);
    EXPECT_EQ(loader.ActiveSceneName(), "Startup");
    EXPECT_EQ(engine.GetScene().Find("Logo"), nullptr);
    EXPECT_NE(engine.GetScene().Find("Windmill"), nullptr);
}

TEST_F(SceneLoaderTest, RefusesScenesOutsideTheBuildAndKeepsTheCurrentOne) {
    loader.LoadScene("Startup");
    engine.Tick(kFrame);
    // All three requests are made before the tick: an index past the end (the build has 0 to 2), a
    // negative one, and a name that is not in the list.
    const struct {
        SceneLoadHandle handle;
        std::string message;
    } refused[] = {
        {loader.LoadScene(3), "scenes/build.json: scenes: no scene at build index 3 (the build has 3)"},
        {loader.LoadSceneAsync(-1),
         "scenes/build.json: scenes: no scene at build index -1 (the build has 3)"},
        {loader.LoadScene("Hangar"), "scenes/build.json: scenes: scene \"Hangar\" is not in the build"},
    };
    engine.Tick(kFrame);
    for (const auto& load : refused) {
        EXPECT_TRUE(load.handle.Done());
        EXPECT_TRUE(load.handle.Failed());
        // Ends the test if the count is wrong, since the next line reads the first error.
        ASSERT_EQ(load.handle.Errors().size(), 1u);
        EXPECT_EQ(load.handle.Errors()[0].ToString(), load.message);
        EXPECT_TRUE(engine.GetLog().Contains(load.message));
    }
    EXPECT_EQ(loader.ActiveSceneName(), "Startup");
    EXPECT_NE(engine.GetScene().Find("Windmill"), nullptr);
}

TEST_F(SceneLoaderTest, BackgroundProgressHoldsAtNinetyUntilActivationIsAllowed) {
    loader.LoadScene("Startup");
    engine.Tick(kFrame);
    // Preparation now moves when RunBackground is called and not on a thread, so the progress
    // values below are exact.
    loader.SetManualBackground(true);
    SceneLoadHandle handle = loader.LoadSceneAsync("Splash");
    handle.SetAllowActivation(false);
    std::vector<float> seen;
    // Samples after each tick; the calls below add 3, 5, 2, 30 and 1 values, 41 in all.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
            seen.push_back(handle.Progress());
        }
    };
    frames(3);
    EXPECT_FLOAT_EQ(handle.Progress(), 0.0f);
    loader.RunBackground(0.5f);
    frames(5);
    EXPECT_FLOAT_EQ(handle.Progress(), 0.5f);
    // Activation allowed early changes nothing while the scene is not ready.
    handle.SetAllowActivation(true);
    frames(2);
    // Closes the gate again while the scene is still half prepared, so the brief opening must
    // leave nothing behind.
    handle.SetAllowActivation(false);
    EXPECT_EQ(loader.ActiveSceneName(), "Startup");
    // Without an argument the rest of the work is done; the closed gate then holds progress at 0.9
    // for 30 frames while Startup stays live.
    loader.RunBackground();
    frames(30);
    EXPECT_FLOAT_EQ(handle.Progress(), 0.9f);
    EXPECT_FALSE(handle.Done());
    EXPECT_EQ(loader.ActiveSceneName(), "Startup");
    EXPECT_NE(engine.GetScene().Find("Windmill"), nullptr);

    handle.SetAllowActivation(true);
    EXPECT_EQ(loader.ActiveSceneName(), "Startup");  // only at the end of a frame
    frames(1);
    EXPECT_TRUE(handle.Done());
    EXPECT_FLOAT_EQ(handle.Progress(), 1.0f);
    EXPECT_EQ(loader.ActiveSceneName(), "Splash");
    EXPECT_EQ(engine.GetScene().Find("Windmill"), nullptr);
    // Equal neighbours pass, so this allows the plateaus at 0, 0.5 and 0.9 and fails if progress
    // ever drops.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(SceneLoaderTest, WorkerThreadPreparesTheSceneWhileFramesGoOn) {
    SceneLoadHandle handle = loader.LoadSceneAsync(2);
    std::vector<float> seen;
    ASSERT_TRUE(TickUntilDone(handle, &seen));
    seen.push_back(handle.Progress());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(loader.ActiveSceneName(), "Home");
    // Every component of the scene is created before any is enabled.
    EXPECT_TRUE(engine.GetScene().Find("Menu")->GetComponent<HubUser>()->sawHub);
}

TEST_F(SceneLoaderTest, KeptObjectsGoOnAndTheRestEndWithTheirRoutinesAndDelayedCalls) {
    loader.LoadScene("Startup");
    engine.Tick(kFrame);
    Spinner& kept = KeptSpinner();
    kept.StartRoutine("Spin", kept.Spin());
    Tween::Float(
        kept, [&kept] { return kept.angle; }, [&kept](float value) { kept.angle = value; }, 90, 1.0);
    auto& windmill = *engine.GetScene().Find("Windmill")->GetComponent<Spinner>();
    windmill.journal = &journal;
    windmill.StartRoutine("Spin", windmill.Spin());
    // Due after 2 seconds, about 120 ticks, so it is still pending when the scene is replaced in
    // the second tick from here.
    windmill.DelayedCall("Ping", 2.0);
    engine.Tick(kFrame);
    EXPECT_GE(windmill.frames, 1);

    loader.SetManualBackground(true);
    SceneLoadHandle handle = loader.LoadSceneAsync("Splash");
    loader.RunBackground();
    engine.Tick(kFrame);
    ASSERT_TRUE(handle.Done());
    // The windmill reference is dead from here on and must not be used; the journal, which
    // outlives it, shows whether it still acts.
    EXPECT_EQ(engine.GetScene().Find("Windmill"), nullptr);
    const int keptAtLoad = kept.frames;
    // These 5 seconds go past the delayed call's 2 and the tween's 1. A Ping from the old windmill
    // would by now stand in the journal as "Windmill: Ping".
    for (int i = 0; i < 300; ++i) {
        engine.Tick(kFrame);
    }
    EXPECT_EQ(kept.frames, keptAtLoad + 300);
    EXPECT_FLOAT_EQ(kept.angle, 90.0f);
    EXPECT_NE(engine.GetScene().Find("Loader"), nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{}) << "the windmill's delayed call outlived it";
}

TEST_F(SceneLoaderTest, WaitLoadResumesOnceTheNewSceneIsLive) {
    Spinner& kept = KeptSpinner();
    loader.SetManualBackground(true);
    SceneLoadHandle handle = loader.LoadSceneAsync("Splash");
    kept.StartRoutine("WaitScene", kept.WaitScene(handle));
    for (int i = 0; i < 5; ++i) {
        engine.Tick(kFrame);
    }
    EXPECT_TRUE(journal.empty());
    loader.RunBackground();
    engine.Tick(kFrame);  // comes in at the end of this frame
    // The swap comes after the routine's turn in that tick, so the note appears one tick later.
    EXPECT_TRUE(journal.empty());
    engine.Tick(kFrame);
    EXPECT_EQ(journal, std::vector<std::string>{"Loader: loaded Splash"});
}

TEST_F(SceneLoaderTest, LoadsFromTextAndRefusesBrokenTextWithoutTouchingTheScene) {
    // The last argument chooses background loading: with false one tick is enough, with true and
    // manual mode RunBackground has to come first.
    loader.LoadSceneFromText("Custom", R"({"objects": [{"name": "Barn"}]})", false);
    engine.Tick(kFrame);
    EXPECT_EQ(loader.ActiveSceneName(), "Custom");
    // A scene from text has no place in the build list, hence -1.
    EXPECT_EQ(loader.ActiveSceneBuildIndex(), -1);

    loader.SetManualBackground(true);
    // Holds one error in each of two objects, a string for active and a number for tag, so both
    // must be collected to reach 2. The messages name the file after the scene, as Broken.json.
    SceneLoadHandle broken = loader.LoadSceneFromText(
        "Broken", R"({"objects": [{"name": "A", "active": "no"}, {"name": "B", "tag": 1}]})", true);
    loader.RunBackground();
    engine.Tick(kFrame);
    EXPECT_TRUE(broken.Done());
    EXPECT_TRUE(broken.Failed());
    EXPECT_EQ(broken.Errors().size(), 2u);
    EXPECT_EQ(loader.LastErrors().size(), 2u);
    EXPECT_TRUE(engine.GetLog().Contains("[scene] Broken has 2 errors and does not load"));
    EXPECT_TRUE(
        engine.GetLog().Contains("[scene] Broken.json: objects[1].tag: expected a string, found a number"));
    EXPECT_EQ(loader.ActiveSceneName(), "Custom");
    EXPECT_NE(engine.GetScene().Find("Barn"), nullptr);
}

}  // namespace
}  // namespace furrow::test
