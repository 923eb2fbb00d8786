#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace furrow {
namespace {

// Samples of the 4 ms glide at 1 kHz: volume changes, pauses and stops take this long.
constexpr std::size_t kRamp = 4;

// Clips keep 16-bit samples: a mixed sample is what the sum of levels says to within this.
constexpr float kClipStep = 2.0f / AudioClip::kFullScale;

// An engine with a mixer at 1 kHz and two constant clips, so sums can be read off.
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
    EXPECT_NEAR(first.front(), 0.45f, kClipStep);
    EXPECT_NEAR(first.back(), 0.45f, kClipStep);
    // The short clip is over; the two long ones go on to sample 100, then silence.
    std::vector<float> second = Mix(60);
    EXPECT_NEAR(second[0], 0.2f, kClipStep);
    EXPECT_NEAR(second[49], 0.2f, kClipStep);
    EXPECT_NEAR(second[50], 0.0f, kClipStep);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, ListenerAndSourceVolumesScaleGlideAndClampToRange) {
    AudioSource& source = MakeSource("Sounds");
    source.volume = 0.5f;
    AudioListener::SetVolume(engine, 0.5f);
    source.PlayOneShot("high");
    // The listener glides from 1 to 0.5 over the ramp; a new voice starts at its own volume.
    std::vector<float> gliding = Mix(kRamp + 1);
    EXPECT_GT(gliding[0], gliding[kRamp - 1]);
    EXPECT_NEAR(gliding[kRamp], 0.0625f, kClipStep);

    AudioListener::SetVolume(engine, 7.0f);
    EXPECT_NEAR(AudioListener::Volume(engine), 1.0f, kClipStep);
    AudioListener::SetVolume(engine, 0.0f);
    EXPECT_NEAR(Mix(kRamp + 1)[kRamp], 0.0f, kClipStep);
    // Silenced by the listener, not stopped: the sound resumes where it is.
    EXPECT_TRUE(source.IsPlaying());

    // A source's volume change reaches a playing voice through the next update, gliding.
    AudioListener::SetVolume(engine, 1.0f);
    source.volume = 1.0f;
    std::vector<float> louder = Mix(kRamp + 1);
    EXPECT_NEAR(louder[kRamp], 0.25f, kClipStep);
    EXPECT_LT(louder[0], 0.25f);
}

TEST_F(MixerTest, LoopingSourcePlaysWhileItsObjectIsActiveAndFadesOutWithIt) {
    AudioSource& source = MakeSource("Music");
    source.clip = "high";
    source.loop = true;
    source.playOnAwake = true;
    source.Object().SetActive(false);
    source.Object().SetActive(true);

    std::vector<float> out = Mix(120);  // more than two lengths of the clip
    EXPECT_NEAR(out[0], 0.25f, kClipStep);
    EXPECT_NEAR(out[119], 0.25f, kClipStep);

    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // No step down to silence: the stop glides out over the ramp.
    std::vector<float> fading = Mix(kRamp + 2);
    EXPECT_GT(fading[0], 0.0f);
    EXPECT_LT(fading[0], 0.25f);
    EXPECT_NEAR(fading[kRamp + 1], 0.0f, kClipStep);
}

TEST_F(MixerTest, DestroyedSourceAndAppPauseSilence) {
    AudioSource& source = MakeSource("Sounds");
    source.PlayOneShot("low");
    mixer.AppPause(true);
    EXPECT_NEAR(Mix(kRamp + 1)[kRamp], 0.0f, kClipStep);
    mixer.AppPause(false);
    EXPECT_NEAR(Mix(kRamp + 1)[kRamp], 0.1f, kClipStep);

    engine.GetScene().Destroy(source.Object());
    engine.Tick(0.01);
    EXPECT_NEAR(Mix(kRamp + 1)[kRamp], 0.0f, kClipStep);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(MixerTest, PitchAndSampleRateResampleAndUnknownClipIsLogged) {
    mixer.AddClip(
        std::make_shared<const AudioClip>("ramp", 2000, std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));
    AudioSource& source = MakeSource("Sounds");
    source.PlayOneShot("ramp");
    std::vector<float> out = Mix(4);
    // A 2 kHz clip at 1 kHz output advances two clip samples per output sample.
    EXPECT_NEAR(out[1], 0.2f, kClipStep);
    EXPECT_NEAR(out[2], 0.4f, kClipStep);
    EXPECT_NEAR(out[3], 0.0f, kClipStep);

    engine.GetLog().StartCapture();
    source.PlayOneShot("nope");
    EXPECT_TRUE(engine.GetLog().Contains("Sounds:AudioSource: unknown clip \"nope\""));
}

TEST_F(MixerTest, VoicesBeyondTheSlotsAreNotStartedAndSlotsComeBackWhenVoicesEnd) {
    AudioSource& source = MakeSource("Sounds");
    mixer.AddClip(std::make_shared<const AudioClip>("tick", 1000, std::vector<float>(10, 0.001f)));
    for (int i = 0; i < AudioRenderer::kSlots + 5; ++i) {
        source.PlayOneShot("tick");
    }
    EXPECT_EQ(mixer.VoiceCount(), AudioRenderer::kSlots);
    Mix(20);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    source.PlayOneShot("tick");
    EXPECT_EQ(mixer.VoiceCount(), 1);
}

TEST_F(MixerTest, AVoiceStartedAndStoppedBeforeTheAudioThreadSawItIsNeverHeard) {
    AudioSource& source = MakeSource("Music");
    source.clip = "low";
    source.loop = true;
    source.Play();
    source.Stop();
    EXPECT_NEAR(Mix(1)[0], 0.0f, kClipStep);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

// Loud mixes through the master limiter: many voices at full scale, a sum of loud sines, a sudden
// burst after silence. No sample may pass full scale (nor the limiter's ceiling), and a quiet mix
// passes untouched.
TEST(AudioLimiter, NoSampleBeyondFullScaleForLoudMixes) {
    struct Case {
        const char* name;
        int voices;
        float level;
        double hz;
    };
    const Case cases[] = {
        {"64 voices of full-scale DC", 64, 1.0f, 0}, {"eight loud sines", 8, 0.9f, 110},
        {"two half-scale sines", 2, 0.5f, 440},      {"one half-scale sine", 1, 0.5f, 440},
        {"forty high sines", 40, 0.7f, 3000},
    };
    constexpr int kRate = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto& mixer = engine.AddSystem<AudioMixer>(kRate);
        std::vector<float> samples(kRate);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = c.hz == 0 ? c.level
                                   : c.level * static_cast<float>(std::sin(6.283185307 * c.hz *
                                                                           static_cast<double>(i) / kRate));
        }
        mixer.AddClip(std::make_shared<const AudioClip>("loud", kRate, samples));
        AudioSource& source = engine.GetScene().CreateObject("Sounds").AddComponent<AudioSource>();
        std::vector<float> out(200);
        mixer.Mix(out);  // silence first, so the burst comes on at once
        for (int v = 0; v < c.voices; ++v) {
            source.PlayOneShot("loud");
        }
        float peak = 0;
        for (int block = 0; block < 30; ++block) {
            mixer.Mix(out);
            for (float sample : out) {
                peak = std::max(peak, std::abs(sample));
            }
        }
        EXPECT_LE(peak, MasterLimiter::kCeiling + 1e-6f);
        if (c.voices * c.level < MasterLimiter::kCeiling) {
            EXPECT_NEAR(peak, c.voices * c.level, 0.01f) << "a quiet mix is not touched";
        } else {
            EXPECT_GT(peak, 0.8f) << "a loud mix stays loud";
        }
    }
}

}  // namespace
}  // namespace furrow
