// Typed-out labels: one step per 16-bit text unit on scaled time with a click each, restarts,
// pauses and the time scale every step puts back to 1.
#include "menus/type_writer_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/prefs/add_prefs_store.h"
#include "platform/scene_object.h"
#include "platform/ui/text_label.h"
#include "settings/audio_manager.h"
#include "support/temp_folder.h"

namespace furrow::test {
namespace {

class TypeWriterEffectTest : public ::testing::Test {
protected:
    TypeWriterEffectTest() : folder_("furrow-typewriter") {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
        AddPrefsStore(engine_, folder_.Path());
        mixer_ = &engine_.AddSystem<AudioMixer>(8000);
        mixer_->AddClip(std::make_shared<const AudioClip>("click", 8000, std::vector<float>(400, 0.1f)));
    }

    void AddAudioManager() {
        auto root = std::make_unique<SceneObject>("AudioManager");
        auto& manager = root->AddComponent<AudioManager>();
        root->AddComponent<AudioSource>();
        manager.MusicToggleOn = root->CreateChild("MusicToggleOn");
        manager.MusicToggleOff = root->CreateChild("MusicToggleOff");
        manager.bgMusic = root->CreateChild("bgMusic");
        engine_.GetScene().Adopt(std::move(root));
    }

    // A label with the effect, as a scene would set it up.
    TypeWriterEffect& AddTypedLabel(const std::string& text) {
        auto object = std::make_unique<SceneObject>("subtitle");
        label_ = &object->AddComponent<TextLabel>();
        label_->text = text;
        auto& effect = object->AddComponent<TypeWriterEffect>();
        engine_.GetScene().Adopt(std::move(object));
        return effect;
    }

    // What the label shows after each frame of `seconds`.
    std::vector<std::string> Frames(int count, double seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            engine_.Tick(seconds);
            shown.push_back(label_->text);
        }
        return shown;
    }

    TempFolder folder_;
    Engine engine_;
    AudioMixer* mixer_ = nullptr;
    TextLabel* label_ = nullptr;
};

TEST_F(TypeWriterEffectTest, TypesOneUnitPerStepWithAClickEach) {
    AddAudioManager();
    TypeWriterEffect& effect = AddTypedLabel("ABC");
    EXPECT_EQ(label_->text, "");  // shown in the middle of a frame: never drawn whole first
    engine_.Tick(0.05);           // the managers start; the first character stands at once
    EXPECT_EQ(label_->text, "A");
    EXPECT_EQ(effect.originalText, "ABC");
    EXPECT_EQ(Frames(4, 0.05), (std::vector<std::string>{"AB", "ABC", "ABC", "ABC"}));
    EXPECT_EQ(effect.displayedText, "ABC");
    EXPECT_EQ(mixer_->VoiceCount(), 3);
    EXPECT_FALSE(effect.IsRoutineRunning(effect.typingRoutine));
}

TEST_F(TypeWriterEffectTest, ACharacterBeyondSixteenBitsTakesTwoStepsAndIsNeverShownHalf) {
    // U+1F33E, a sheaf of rice: one surrogate pair, four bytes of UTF-8.
    const std::string sheaf = "\xF0\x9F\x8C\xBE";
    AddAudioManager();
    AddTypedLabel("a" + sheaf + "b");
    engine_.Tick(0.05);
    EXPECT_EQ(label_->text, "a");
    EXPECT_EQ(Frames(4, 0.05),
              (std::vector<std::string>{"a", "a" + sheaf, "a" + sheaf + "b", "a" + sheaf + "b"}));
    EXPECT_EQ(mixer_->VoiceCount(), 4);
}

TEST_F(TypeWriterEffectTest, StartTypingMidTextBeginsAgainWithoutBlanking) {
    AddAudioManager();
    TypeWriterEffect& effect = AddTypedLabel("HELLO");
    engine_.Tick(0.05);
    Frames(2, 0.05);
    ASSERT_EQ(label_->text, "HEL");
    effect.StartTyping();
    EXPECT_EQ(label_->text, "H");  // within the call, no empty label in between
    EXPECT_EQ(Frames(5, 0.05), (std::vector<std::string>{"HE", "HEL", "HELL", "HELLO", "HELLO"}));
    EXPECT_EQ(mixer_->VoiceCount(), 3 + 5);
}

TEST_F(TypeWriterEffectTest, APauseHoldsTheTextAndEveryStepPutsTheTimeScaleBackToOne) {
    TypeWriterEffect& effect = AddTypedLabel("ABCD");
    effect.typingSpeed = 0.125f;
    engine_.Tick(0.05);
    engine_.GetTime().timeScale = 0;
    EXPECT_EQ(Frames(3, 0.2), (std::vector<std::string>(3, "A")));
    engine_.GetTime().timeScale = 1;
    EXPECT_EQ(Frames(1, 0.125), (std::vector<std::string>{"AB"}));

    // Slow motion set between two steps lasts only until the next one.
    engine_.GetTime().timeScale = 0.3f;
    EXPECT_EQ(Frames(1, 0.25), (std::vector<std::string>{"AB"}));
    EXPECT_FLOAT_EQ(engine_.GetTime().timeScale, 0.3f);
    EXPECT_EQ(Frames(1, 0.25), (std::vector<std::string>{"ABC"}));
    EXPECT_FLOAT_EQ(engine_.GetTime().timeScale, 1.0f);
}

TEST_F(TypeWriterEffectTest, WithoutAudioManagerOrTextNothingFails) {
    TypeWriterEffect& silent = AddTypedLabel("OK");
    TextLabel* silentLabel = label_;
    TypeWriterEffect& empty = AddTypedLabel("");
    Frames(3, 0.05);
    EXPECT_EQ(silentLabel->text, "OK");
    EXPECT_EQ(silent.displayedText, "OK");
    EXPECT_EQ(label_->text, "");
    EXPECT_FALSE(empty.IsRoutineRunning(empty.typingRoutine));
    EXPECT_EQ(mixer_->VoiceCount(), 0);
    EXPECT_FALSE(engine_.GetLog().Contains("[engine]"));
}

TEST_F(TypeWriterEffectTest, HidingTheLabelEndsTypingAndKeepsThePartShown) {
    AddAudioManager();
    AddTypedLabel("ABCD");
    engine_.Tick(0.05);
    Frames(1, 0.05);
    label_->Object().SetActive(false);
    Frames(3, 0.05);
    label_->Object().SetActive(true);
    EXPECT_EQ(Frames(3, 0.05), (std::vector<std::string>(3, "AB")));
    EXPECT_EQ(mixer_->VoiceCount(), 2);
}

}  // namespace
}  // namespace furrow::test
