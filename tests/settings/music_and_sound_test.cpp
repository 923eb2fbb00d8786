// Music and sound switches: the defaults, the displays built from the store, the buttons, the
// toggle panel and the effect sounds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "progress/prefs_keys.h"
#include "settings/audio_manager.h"
#include "settings/menu_click_sound.h"
#include "settings/setting_controller.h"
#include "settings/setting_menu.h"
#include "settings_fixture.h"

namespace furrow {
namespace {

// What a switch's three objects show: the on image, the off image, the object it controls.
struct Shown {
    bool on;
    bool off;
    bool controlled;
    // Lets one EXPECT_EQ compare all three flags at once.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// In both valid states the two images are opposites and the controlled object follows the on
// image.
constexpr Shown kShowsOn{true, false, true};
constexpr Shown kShowsOff{false, true, false};
// As the scene's editor left them: all three on, which no stored state would show.
constexpr Shown kAsAuthored{true, true, true};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Shown. Without it a failed comparison would print raw bytes.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{on " << shown.on << ", off " << shown.off << ", controlled " << shown.controlled << "}";
}

// The builders below fill in a component's object references while its root is still detached and
// adopt it last. Several tests check the display straight after a builder returns, without a Tick,
// so the references must be complete by the time of Adopt.
class MusicAndSoundTest : public test::SettingsFixture {
protected:
    // A mixer with a short clip under each name the settings components play.
    AudioMixer& AddMixer() {
        auto& mixer = engine_.AddSystem<AudioMixer>(8000);
        // Eight names for the eight Play methods of AudioManager used below; a name that does not
        // match would show up as an unknown clip in the log.
        for (const char* name : {"click", "crop_cut", "pick_up", "cash", "knock", "park_tick",
                                 "level_complete", "level_failed"}) {
            mixer.AddClip(std::make_shared<const AudioClip>(name, 8000, std::vector<float>(800, 0.1f)));
        }
        return mixer;
    }

    // An AudioManager with its audio source and its three music objects, all active as authored.
    AudioManager& AddAudioManager() {
        auto root = std::make_unique<SceneObject>("AudioManager");
        auto& manager = root->AddComponent<AudioManager>();
        root->AddComponent<AudioSource>();
        manager.MusicToggleOn = root->CreateChild("MusicToggleOn");
        manager.MusicToggleOff = root->CreateChild("MusicToggleOff");
        manager.bgMusic = root->CreateChild("bgMusic");
        // Must stay after the assignments above: the manager reads the store and switches these
        // objects during adoption.
        GetScene().Adopt(std::move(root));
        return manager;
    }

    // Both halves of the menu share one store but have separate objects: clickBtn is what the
    // sound switch controls, bgMusic what the music switch controls. The children start active,
    // which is the kAsAuthored state.
    SettingMenu& AddSettingMenu() {
        auto root = std::make_unique<SceneObject>("settingPanel");
        auto& menu = root->AddComponent<SettingMenu>();
        menu.soundToggleOn = root->CreateChild("soundToggleOn");
        menu.soundToggleOff = root->CreateChild("soundToggleOff");
        menu.MusicToggleOn = root->CreateChild("MusicToggleOn");
        menu.MusicToggleOff = root->CreateChild("MusicToggleOff");
        menu.clickBtn = root->CreateChild("clickBtn");
        menu.bgMusic = root->CreateChild("bgMusic");
        GetScene().Adopt(std::move(root));
        return menu;
    }

    // Reads each object's own flag, so an inactive parent would not be mistaken for a switched-off
    // image.
    static Shown Music(const AudioManager& manager) {
        return {manager.MusicToggleOn->ActiveSelf(), manager.MusicToggleOff->ActiveSelf(),
                manager.bgMusic->ActiveSelf()};
    }
    static Shown Music(const SettingMenu& menu) {
        return {menu.MusicToggleOn->ActiveSelf(), menu.MusicToggleOff->ActiveSelf(),
                menu.bgMusic->ActiveSelf()};
    }
    static Shown Sound(const SettingMenu& menu) {
        return {menu.soundToggleOn->ActiveSelf(), menu.soundToggleOff->ActiveSelf(),
                menu.clickBtn->ActiveSelf()};
    }
};

// The stored numbers run against intuition: 0 means on and 1 means off, for music and sound alike.
// No Tick is needed before the checks, since the defaults are written during adoption.
TEST_F(MusicAndSoundTest, AFreshStoreGetsMusicAndSoundOnAndShowsMusicPlaying) {
    AudioManager& manager = AddAudioManager();
    EXPECT_TRUE(Store().HasKey(PrefsKeys::music));
    EXPECT_TRUE(Store().HasKey(PrefsKeys::sound));
    EXPECT_EQ(Store().GetInt(PrefsKeys::music), 0);
    EXPECT_EQ(Store().GetInt(PrefsKeys::sound), 0);
    EXPECT_EQ(Music(manager), kShowsOn);
    EXPECT_EQ(AudioManager::instance.Get(), &manager);
}

TEST_F(MusicAndSoundTest, TheStoredMusicStateIsShownAtCreationAndOtherValuesChangeNothing) {
    struct Case {
        std::int32_t music;
        Shown shown;
    };
    // 2 and -1 lie on either side of the valid pair and must neither touch the objects nor be
    // corrected in the store.
    const Case cases[] = {{0, kShowsOn}, {1, kShowsOff}, {2, kAsAuthored}, {-1, kAsAuthored}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        Store().SetInt(PrefsKeys::music, c.music);
        AudioManager& manager = AddAudioManager();
        EXPECT_EQ(Music(manager), c.shown);
        EXPECT_EQ(Store().GetInt(PrefsKeys::music), c.music);
        // Ends this manager before the next case adds its own. After the Tick, instance must be
        // empty instead of pointing at the destroyed object.
        manager.Object().GetScene()->Destroy(manager.Object());
        Tick();
        EXPECT_FALSE(AudioManager::instance);
    }
}

TEST_F(MusicAndSoundTest, TheMusicButtonFlipsTheStoredStateAndPressingItTwiceReturnsToOn) {
    AudioManager& manager = AddAudioManager();
    manager.MusicButtonClicked();
    EXPECT_EQ(Store().GetInt(PrefsKeys::music), 1);
    EXPECT_EQ(Music(manager), kShowsOff);
    manager.MusicButtonClicked();
    EXPECT_EQ(Store().GetInt(PrefsKeys::music), 0);
    EXPECT_EQ(Music(manager), kShowsOn);
    // Checks the parents too: the music object must really be running, not just have its own flag
    // set.
    EXPECT_TRUE(manager.bgMusic->ActiveInHierarchy());
}

// A press on a broken value must not treat it as on or off: 2 stays 2 rather than becoming 0 or 1.
TEST_F(MusicAndSoundTest, AValueOtherThanZeroOrOneLeavesTheMenuAsAuthoredAndItsButtonsDoNothing) {
    Store().SetInt(PrefsKeys::music, 2);
    Store().SetInt(PrefsKeys::sound, 2);
    SettingMenu& menu = AddSettingMenu();
    menu.MusicButtonClicked();
    menu.SoundButtonClicked();
    EXPECT_EQ(Music(menu), kAsAuthored);
    EXPECT_EQ(Sound(menu), kAsAuthored);
    EXPECT_EQ(Store().GetInt(PrefsKeys::music), 2);
    EXPECT_EQ(Store().GetInt(PrefsKeys::sound), 2);
}

TEST_F(MusicAndSoundTest, TheMenuShowsEachHalfOnItsOwnAndItsButtonsFlipOnlyTheirOwnSwitch) {
    Store().SetInt(PrefsKeys::music, 1);
    Store().SetInt(PrefsKeys::sound, 7);
    SettingMenu& menu = AddSettingMenu();
    EXPECT_EQ(Sound(menu), kAsAuthored);  // a broken sound value does not stop the music half
    EXPECT_EQ(Music(menu), kShowsOff);

    // Changed behind the menu's back. The button works from the store at the moment of the press,
    // so this 0 becomes 1 and the display goes straight from as authored to off.
    Store().SetInt(PrefsKeys::sound, 0);
    menu.SoundButtonClicked();
    EXPECT_EQ(Store().GetInt(PrefsKeys::sound), 1);
    EXPECT_EQ(Sound(menu), kShowsOff);
    // The sound button must leave music at its stored 1.
    EXPECT_EQ(Store().GetInt(PrefsKeys::music), 1);
    menu.SoundButtonClicked();
    EXPECT_EQ(Sound(menu), kShowsOn);
    menu.MusicButtonClicked();
    EXPECT_EQ(Music(menu), kShowsOn);
    EXPECT_EQ(Store().GetInt(PrefsKeys::music), 0);
    EXPECT_EQ(Store().GetInt(PrefsKeys::sound), 0);
}

TEST_F(MusicAndSoundTest, AMenuOnAFreshStoreWritesTheDefaultsAndAMissingObjectIsReportedWithItsField) {
    SettingMenu& menu = AddSettingMenu();
    EXPECT_EQ(Store().GetInt(PrefsKeys::music), 0);
    EXPECT_EQ(Store().GetInt(PrefsKeys::sound), 0);
    EXPECT_EQ(Sound(menu), kShowsOn);

    // Cleared after creation, so the menu came up normally and the fault appears at the press.
    menu.clickBtn = nullptr;
    auto& button = menu.Object().AddComponent<Button>();
    // Bound by component and method name, as a scene does it. The press returns to the test, and
    // the fault is found in the log under the field's name.
    button.AddBinding(menu.Object(), "SettingMenu.SoundButtonClicked");
    button.Press();
    EXPECT_TRUE(GetLog().Contains("clickBtn"));
    EXPECT_EQ(Store().GetInt(PrefsKeys::sound), 0);  // nothing is written after a fault of the scene
}

TEST_F(MusicAndSoundTest, TheTogglePanelShowsTheStoredStateAndStoresAndSavesEveryChange) {
    auto root = std::make_unique<SceneObject>("settingsPanel");
    auto& controller = root->AddComponent<SettingController>();
    auto& toggle = root->CreateChild("soundToggle").AddComponent<Toggle>();
    controller.soundToggle = toggle;
    // Starts the toggle opposite to the expected result, so finding it on proves that the
    // controller set it. The silent setter keeps this preparation from counting as a player's
    // change.
    toggle.SetIsOnWithoutNotify(false);
    GetScene().Adopt(std::move(root));
    Tick();
    EXPECT_TRUE(toggle.IsOn());  // absent reads as on
    EXPECT_TRUE(controller.isSoundOn);
    // Showing the default must not write it, and no first backup generation may appear before the
    // player changes something.
    EXPECT_FALSE(Store().HasKey(PrefsKeys::SoundSetting));
    EXPECT_FALSE(std::filesystem::exists(Store().Backups().Generation(1)));

    toggle.Press();
    EXPECT_FALSE(controller.isSoundOn);
    // SoundSetting runs the other way round from the "sound" key: here 0 is off and 1 is on.
    EXPECT_EQ(Store().GetInt(PrefsKeys::SoundSetting), 0);
    EXPECT_TRUE(std::filesystem::exists(Store().Backups().Generation(1)));  // saved, not only written
    toggle.Press();
    EXPECT_EQ(Store().GetInt(PrefsKeys::SoundSetting), 1);
}

TEST_F(MusicAndSoundTest, AStoredOffShowsTheToggleOff) {
    Store().SetInt(PrefsKeys::SoundSetting, 0);
    auto root = std::make_unique<SceneObject>("settingsPanel");
    auto& controller = root->AddComponent<SettingController>();
    auto& toggle = root->AddComponent<Toggle>();
    controller.soundToggle = toggle;
    GetScene().Adopt(std::move(root));
    Tick();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(controller.isSoundOn);
    // Bringing the toggle to off at start must not count as a change and flip or rewrite the
    // stored value.
    EXPECT_EQ(Store().GetInt(PrefsKeys::SoundSetting), 0);
}

TEST_F(MusicAndSoundTest, EffectsPlayAsOverlappingOneShotsOnceTheManagerFoundItsSource) {
    auto& mixer = AddMixer();
    AudioManager& manager = AddAudioManager();
    manager.PlayCashSound();  // before the manager first ran: silent, no fault
    EXPECT_EQ(mixer.VoiceCount(), 0);
    // The first Tick lets the manager find its AudioSource; without it the effects below would
    // stay silent as well.
    Tick();
    // The same clip three times must give three voices, not restart one. With the seven different
    // effects after the loop that makes 10.
    for (int i = 0; i < 3; ++i) {
        AudioManager::instance->PlayCashSound();
    }
    manager.PlayClickSound();
    manager.PlayWheatSound();
    manager.PlayPickUpSound();
    manager.PlayKnockSound();
    manager.PlayTickSound();
    manager.PlayCompleteSound();
    manager.PlayFailSound();
    EXPECT_EQ(mixer.VoiceCount(), 10);
    EXPECT_FALSE(GetLog().Contains("unknown clip"));

    // Sound off ("sound" 1) silences every effect; a broken value leaves them playing.
    Store().SetInt(PrefsKeys::sound, 1);
    manager.PlayCashSound();
    manager.PlayClickSound();
    manager.PlayKnockSound();
    // Three more effects were asked for, and the count must not move.
    EXPECT_EQ(mixer.VoiceCount(), 10);
    Store().SetInt(PrefsKeys::sound, 7);
    manager.PlayCashSound();
    EXPECT_EQ(mixer.VoiceCount(), 11);
}

TEST_F(MusicAndSoundTest, MenuButtonsClickOnlyWhileTheSoundSwitchIsOn) {
    auto& mixer = AddMixer();
    // The button lives outside the settings panel and exists before the click component does, yet
    // its press must still be heard.
    SceneObject& home = GetScene().CreateObject("homePanel");
    auto& play = home.CreateChild("PlayButton").AddComponent<Button>();
    SettingMenu& menu = AddSettingMenu();
    menu.clickBtn->AddComponent<AudioSource>();
    menu.clickBtn->AddComponent<MenuClickSound>();

    play.Press();
    EXPECT_EQ(mixer.VoiceCount(), 1);
    // Stores 1 and deactivates clickBtn, which carries both the audio source and the click
    // component.
    menu.SoundButtonClicked();
    play.Press();
    EXPECT_EQ(mixer.VoiceCount(), 0);  // switching the click object off ends its sounds, too
    // Reactivates clickBtn, whose component must then hear buttons once again. If it had been
    // registered twice, the two presses below would give four voices instead of two.
    menu.SoundButtonClicked();
    play.Press();
    play.Press();
    EXPECT_EQ(mixer.VoiceCount(), 2);  // one click per press, however often it was switched
}

}  // namespace
}  // namespace furrow
