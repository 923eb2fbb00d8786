#include "desktop/audio/audio_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace furrow {
namespace {

// Without a device the samples are still mixed at the pace of the frames, so a 0.1 s one-shot
// ends after 0.1 s of frames, silently, and nothing is reported as an error.
TEST(AudioOutput, WithoutADeviceSoundsStillEndOnTime) {
    Engine engine;
    engine.GetLog().StartCapture();
    engine.GetLog().Mute();
    AudioMixer& mixer = engine.AddSystem<AudioMixer>(1000);
    mixer.AddClip(std::make_shared<const AudioClip>("beep", 1000, std::vector<float>(100, 0.5f)));
    AudioSource& source = engine.GetScene().CreateObject("Sounds").AddComponent<AudioSource>();
    AudioOutput output(mixer, engine.GetLog(), false);
    EXPECT_FALSE(output.HasDevice());

    source.PlayOneShot("beep");
    for (int frame = 0; frame < 5; ++frame) {
        output.Pump(1.0 / 60);
    }
    EXPECT_TRUE(source.IsPlaying()) << "83 of 100 samples played";
    output.Pump(1.0 / 60);
    EXPECT_FALSE(source.IsPlaying());
    for (const LogLine& line : engine.GetLog().Captured()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

}  // namespace
}  // namespace furrow
