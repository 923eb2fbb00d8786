// The player's settings: each stored value read once at scene start and put into effect, a broken
// one read as its default with a log line, changes stored and applied at once, the frame cap's
// "display" kept as no key, the reset, and the strong colours of the on-screen controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/camera/camera_rig.h"
#include "platform/display_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"
#include "settings/game_settings.h"
#include "settings/high_contrast_colors.h"
#include "settings_fixture.h"

namespace furrow {
namespace {

// Fixture that gives the engine a DisplaySettings and an AudioMixer before a GameSettings exists.
// A test writes values through Store(), calls StartScene() to have them read, then looks at what
// reached display_ and mixer_, at the store and at the captured log. The same two systems serve
// the whole test, so a later Set or reset shows up in them directly.
class GameSettingsTest : public test::SettingsFixture {
protected:
    // The base fixture is constructed first, so engine_ is there when the two references are
    // bound.
    GameSettingsTest()
        : display_(engine_.AddSystem<DisplaySettings>()), mixer_(engine_.AddSystem<AudioMixer>(8000)) {}

    // Builds the object detached, hands it to the scene and ticks once, so what a test wants read
    // at scene start must be stored before this call. The returned reference outlives the move
    // because only ownership of the object changes hands. An earlier GameSettings is not removed
    // by a second call.
    GameSettings& StartScene() {
        auto root = std::make_unique<SceneObject>("GameSettings");
        auto& settings = root->AddComponent<GameSettings>();
        GetScene().Adopt(std::move(root));
        Tick();
        return settings;
    }

    DisplaySettings& display_;
    AudioMixer& mixer_;
};

// Percentages become factors: 40 gives 0.4 and 150 gives 1.5. CameraHeight is deliberately not
// stored and must come out as 1.0.
TEST_F(GameSettingsTest, StoredValuesTakeEffectAtSceneStart) {
    Store().SetInt(PrefsKeys::MusicVolume, 40);
    Store().SetInt(PrefsKeys::EffectsVolume, 70);
    Store().SetInt(PrefsKeys::UiScale, 150);
    Store().SetInt(PrefsKeys::CameraDistance, 60);
    Store().SetInt(PrefsKeys::HighContrast, 1);
    Store().SetInt(PrefsKeys::FpsCap, 0);
    StartScene();
    EXPECT_FLOAT_EQ(mixer_.GroupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(mixer_.GroupVolume(AudioGroup::Effects), 0.7f);
    EXPECT_FLOAT_EQ(display_.uiScale, 1.5f);
    EXPECT_FLOAT_EQ(display_.cameraDistanceScale, 0.6f);
    EXPECT_FLOAT_EQ(display_.cameraHeightScale, 1.0f);
    EXPECT_TRUE(display_.highContrast);
    // A stored 0 is a value of its own and must arrive as 0, not as the empty optional that a
    // missing key gives.
    EXPECT_EQ(display_.fpsCap, 0);
    // Neither the valid values nor the missing keys may produce a settings line.
    EXPECT_FALSE(GetLog().Contains("[settings]"));
}

TEST_F(GameSettingsTest, ABrokenStoredValueReadsAsTheDefaultWithALogLineAndStaysStored) {
    struct Case {
        const char* key;
        int stored;
        int expected;
    };
    // The volume and scale cases sit just outside their ranges: 79 and 151 are refused, while 80
    // and 150 are used as good values in other tests. FpsCap reads as -1 when there is no usable
    // cap, yet a stored -1 still counts as broken, because that state is expressed by having no
    // key.
    const Case cases[] = {
        {"MusicVolume", 101, 100}, {"MusicVolume", -1, 100}, {"UiScale", 79, 100},   {"UiScale", 151, 100},
        {"HighContrast", 2, 0},    {"FpsCap", 5, -1},        {"FpsCap", -1, -1},     {"FpsCap", 1001, -1},
        {"AnalyticsEnabled", 7, 1},
    };
    for (const Case& c : cases) {
        Store().SetInt(c.key, c.stored);
        // Without clearing, a line logged by an earlier start could satisfy this case's check.
        GetLog().ClearCaptured();
        GameSettings& settings = StartScene();
        EXPECT_EQ(settings.Value(c.key), c.expected) << c.key << " " << c.stored;
        EXPECT_TRUE(GetLog().Contains("[settings] stored " + std::string(c.key) + " " + std::to_string(c.stored)))
            << c.key << " " << c.stored;
        EXPECT_EQ(Store().GetInt(c.key), c.stored) << "what is stored is left for the player to change";
        // Removes the broken value so the next key is tested alone.
        Store().DeleteKey(c.key);
    }
    // A value of the wrong type takes another path than one out of range: there is no number to
    // quote, so the log line names the default instead.
    Store().SetString(PrefsKeys::CameraHeight, "high");
    GetLog().ClearCaptured();
    EXPECT_EQ(StartScene().Value(PrefsKeys::CameraHeight), 100);
    EXPECT_TRUE(GetLog().Contains("[settings] stored CameraHeight is not a whole number; using the default 100"));
}

TEST_F(GameSettingsTest, SetStoresAndAppliesAtOnceAndRefusesWhatTheSettingCannotBe) {
    GameSettings& settings = StartScene();
    settings.Set(PrefsKeys::MusicVolume, 30);
    EXPECT_EQ(Store().GetInt(PrefsKeys::MusicVolume), 30);
    EXPECT_FLOAT_EQ(mixer_.GroupVolume(AudioGroup::Music), 0.3f);

    // Both refusals must leave the store alone: the volume keeps the 30 set above, and an unknown
    // name must not create a key.
    settings.Set(PrefsKeys::MusicVolume, 130);
    settings.Set("NoSuchSetting", 1);
    EXPECT_EQ(Store().GetInt(PrefsKeys::MusicVolume), 30);
    EXPECT_FALSE(Store().HasKey("NoSuchSetting"));
    EXPECT_TRUE(GetLog().Contains("[settings] MusicVolume cannot be 130; unchanged"));

    // The frame cap's display rate is the key's absence, as before the settings screen.
    settings.Set(PrefsKeys::FpsCap, 60);
    EXPECT_EQ(Store().GetInt(PrefsKeys::FpsCap), 60);
    EXPECT_EQ(display_.fpsCap, 60);
    // Set accepts -1 here although a -1 found in the store is broken: it deletes the key, and
    // fpsCap becomes empty rather than 0.
    settings.Set(PrefsKeys::FpsCap, -1);
    EXPECT_FALSE(Store().HasKey(PrefsKeys::FpsCap));
    EXPECT_EQ(display_.fpsCap, std::nullopt);
}

// Moves five settings off their defaults first, so that a reset which skipped one would be
// noticed. Analytics is set to 0 against a default of 1, which makes its survival visible.
TEST_F(GameSettingsTest, ResetRestoresEveryDefaultButTheAnalyticsAnswer) {
    GameSettings& settings = StartScene();
    settings.Set(PrefsKeys::EffectsVolume, 10);
    settings.Set(PrefsKeys::UiScale, 80);
    settings.Set(PrefsKeys::ParkingTopView, 1);
    settings.Set(PrefsKeys::FpsCap, 30);
    settings.Set(PrefsKeys::AnalyticsEnabled, 0);
    int told = 0;
    // The component serves just as an owner for the listener. It is registered after the Set
    // calls, so told counts notifications from the reset alone.
    auto& listener = GetScene().CreateObject("row").AddComponent<HighContrastColors>();
    settings.onChanged.AddListener(listener, [&told](std::string_view) { ++told; });

    settings.ResetToDefaults();
    EXPECT_EQ(Store().GetInt(PrefsKeys::EffectsVolume), 100);
    EXPECT_EQ(Store().GetInt(PrefsKeys::UiScale), 100);
    EXPECT_EQ(Store().GetInt(PrefsKeys::ParkingTopView), 0);
    // Resetting the cap means removing its key, while the other defaults read back as numbers.
    EXPECT_FALSE(Store().HasKey(PrefsKeys::FpsCap));
    EXPECT_EQ(Store().GetInt(PrefsKeys::AnalyticsEnabled), 0);
    EXPECT_FLOAT_EQ(mixer_.GroupVolume(AudioGroup::Effects), 1.0f);
    EXPECT_FLOAT_EQ(display_.uiScale, 1.0f);
    EXPECT_FALSE(display_.topView);
    EXPECT_EQ(told, 1) << "the rows hear of the reset once";
}

// Distance scales z and height scales y: 150 turns 10 into 15, and 60 turns 4 into 2.4. Both rigs
// start with the same offset, so any later difference comes from allowsTopView.
TEST_F(GameSettingsTest, TheCameraSettingsMoveTheFollowCamerasAndOnlyParkingOnesLookDown) {
    auto& career = GetScene().CreateObject("careerCamera").AddComponent<CameraRig>();
    career.offset = {0, 4, 10};
    auto& parking = GetScene().CreateObject("parkingCamera").AddComponent<CameraRig>();
    parking.offset = {0, 4, 10};
    parking.allowsTopView = true;
    Store().SetInt(PrefsKeys::CameraDistance, 150);
    Store().SetInt(PrefsKeys::CameraHeight, 60);
    GameSettings& settings = StartScene();
    EXPECT_EQ(career.EffectiveOffset(), Vec3(0, 2.4f, 15));
    EXPECT_EQ(parking.EffectiveOffset(), Vec3(0, 2.4f, 15));

    settings.Set(PrefsKeys::ParkingTopView, 1);
    EXPECT_EQ(career.EffectiveOffset(), Vec3(0, 2.4f, 15));
    // From above, y is the rig's topViewHeight itself, without the stored 60 percent applied.
    EXPECT_EQ(parking.EffectiveOffset(), Vec3(0, parking.topViewHeight, 2));
}

// No GameSettings takes part; the test flips the flag on display_ and ticks for the component to
// react.
TEST_F(GameSettingsTest, HighContrastPaintsTheControlsStrongAndGivesTheirColoursBack) {
    SceneObject& controls = GetScene().CreateObject("joystickControls");
    auto& ring = controls.CreateChild("joystick").AddComponent<Image>();
    ring.color = {0.19f, 0.2f, 0.23f, 0.8f};
    auto& handle = controls.CreateChild("handle").AddComponent<Image>();
    handle.color = {0.95f, 0.61f, 0.07f, 1};
    auto& brake = controls.CreateChild("brake").AddComponent<Image>();
    brake.color = {0.75f, 0.22f, 0.17f, 1};
    auto& label = controls.CreateChild("label").AddComponent<TextLabel>();
    label.color = {0.8f, 0.8f, 0.8f, 0.7f};
    // Added after the children have their colours, since those are the ones that must come back
    // later.
    controls.AddComponent<HighContrastColors>();
    Tick();
    EXPECT_EQ(ring.color, (Color{0.19f, 0.2f, 0.23f, 0.8f}));

    display_.highContrast = true;
    Tick();
    EXPECT_EQ(ring.color, (Color{0, 0, 0, 1})) << "dark parts turn opaque black";
    EXPECT_FLOAT_EQ(handle.color.r, 1);
    // Dividing by the largest channel would not be enough: 0.07 / 0.95 is about 0.074, above this
    // limit. The weakest channel has to be pushed down as well.
    EXPECT_LT(handle.color.b, 0.05f) << "coloured parts keep their hue at full strength";
    EXPECT_FLOAT_EQ(brake.color.r, 1) << "a deep red is a colour, not a dark part";
    // The same holds here: plain scaling gives 0.22 / 0.75, about 0.29, which would fail.
    EXPECT_LT(brake.color.g, 0.2f);
    EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));

    display_.highContrast = false;
    Tick();
    // Compared exactly, alpha included, so a colour worked back approximately from the strong one
    // would not pass.
    EXPECT_EQ(handle.color, (Color{0.95f, 0.61f, 0.07f, 1}));
    EXPECT_EQ(label.color, (Color{0.8f, 0.8f, 0.8f, 0.7f}));
}

}  // namespace
}  // namespace furrow
