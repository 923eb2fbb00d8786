#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_synth.h"
#include "platform/engine.h"

namespace furrow {
namespace {

// An engine with a mixer at 1 kHz and two constant clips, so sums can be read off exactly.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() : mixer(engine.AddSystem<AudioMixer>(1000)) {
        engine.GetLog().Mute();
        mixer.AddClip(std::make_shared<const AudioClip>("low", 1000, std::vector<float>(100, 0.1f)));
        mixer.AddClip(std::make_shared<const AudioClip>("high", 1000, std::vector<float>(50, 0.25f)));
    }

    AudioSource& MakeSource(const char* name) {
        return engine.GetScene().CreateObject(name).AddComponent<AudioSource>();
    }

    std::vector<float> Mix(std::size_t count) {
        std::vector<float> out(count, 9.0f);
        mixer.Mix(out);
        return out;
    }

    Engine engine;
    AudioMixer& mixer;
};

TEST_F(MixerTest, OneShotsOverlapAndEachEndsOnItsOwn) {
    AudioSource& source = MakeSource("Sounds");
    source.PlayOneShot("low");
    source.PlayOneShot("high");
    source.PlayOneShot("low");

    std::vector<float> first = Mix(50);
    EXPECT_FLOAT_EQ(first.front(), 0.45f);
    EXPECT_FLOAT_EQ(first.back(), 0.45f);
    // The short clip is over; the two long ones go on to sample 100, then silence.
    std::vector<float> second = Mix(60);
    EXPECT_FLOAT_EQ(second[0], 0.2f);
    EXPECT_FLOAT_EQ(second[49], 0.2f);
    EXPECT_FLOAT_EQ(second[50], 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, ListenerAndSourceVolumesScaleAndClampToRange) {
    AudioSource& source = MakeSource("Sounds");
    source.volume = 0.5f;
    AudioListener::SetVolume(engine, 0.5f);
    source.PlayOneShot("high");
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0625f);

    AudioListener::SetVolume(engine, 7.0f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(engine), 1.0f);
    AudioListener::SetVolume(engine, 0.0f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
    // Silenced by the listener, not stopped: the sound resumes where it is.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(MixerTest, LoopingSourcePlaysWhileItsObjectIsActiveAndStopsWithIt) {
    AudioSource& source = MakeSource("Music");
    source.clip = "high";
    source.loop = true;
    source.playOnAwake = true;
    source.Object().SetActive(false);
    source.Object().SetActive(true);

    std::vector<float> out = Mix(120);  // more than two lengths of the clip
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[119], 0.25f);

    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(MixerTest, DestroyedSourceAndAppPauseSilence) {
    AudioSource& source = MakeSource("Sounds");
    source.PlayOneShot("low");
    mixer.AppPause(true);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
    mixer.AppPause(false);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.1f);

    engine.GetScene().Destroy(source.Object());
    engine.Tick(0.01);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(MixerTest, PitchAndSampleRateResampleAndUnknownClipIsLogged) {
    mixer.AddClip(std::make_shared<const AudioClip>("ramp", 2000, std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));
    AudioSource& source = MakeSource("Sounds");
    source.PlayOneShot("ramp");
    std::vector<float> out = Mix(4);
    // A 2 kHz clip at 1 kHz output advances two clip samples per output sample.
    EXPECT_NEAR(out[1], 0.2f, 1e-6);
    EXPECT_NEAR(out[2], 0.4f, 1e-6);
    EXPECT_FLOAT_EQ(out[3], 0.0f);

    engine.GetLog().StartCapture();
    source.PlayOneShot("nope");
    EXPECT_TRUE(engine.GetLog().Contains("Sounds:AudioSource: unknown clip \"nope\""));
}

TEST(AudioSynth, GameClipsAreAudibleBoundedAndLoopsAreSeamless) {
    AudioMixer mixer(48000);
    AudioSynth(48000).AddGameClips(mixer);
    for (const char* name : {"click", "crop_cut", "pick_up", "cash", "music", "engine_hum"}) {
        SCOPED_TRACE(name);
        auto clip = mixer.FindClip(name);
        ASSERT_NE(clip, nullptr);
        float peak = 0;
        for (float sample : clip->Samples()) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
    const auto& hum = mixer.FindClip("engine_hum")->Samples();
    EXPECT_NEAR(hum.front(), hum.back(), 0.02f);
}

}  // namespace
}  // namespace furrow
