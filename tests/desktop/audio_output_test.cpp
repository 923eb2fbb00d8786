#include "desktop/audio/audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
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

// With SDL's disk driver as the device, what the audio thread's callback renders lands in a file: a
// sound started on the main thread reaches it through the command ring, and stops.
TEST(AudioOutput, TheDeviceCallbackRendersWhatTheMainThreadStarts) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "furrow-audio-output-disk.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    Engine engine;
    engine.GetLog().Mute();
    AudioMixer& mixer = engine.AddSystem<AudioMixer>(48000);
    mixer.AddClip(std::make_shared<const AudioClip>("beep", 48000, std::vector<float>(4800, 0.5f)));
    AudioSource& source = engine.GetScene().CreateObject("Sounds").AddComponent<AudioSource>();
    {
        AudioOutput output(mixer, engine.GetLog(), true);
        ASSERT_TRUE(output.HasDevice());
        source.PlayOneShot("beep");
        mixer.Update();
        for (int wait = 0; wait < 200 && source.IsPlaying(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(source.IsPlaying()) << "the audio thread played it to its end";
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(48000);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(float));
    std::filesystem::remove(file);
    const auto loud =
        std::count_if(samples.begin(), samples.end(), [](float v) { return std::abs(v - 0.5f) < 1.0f / AudioClip::kFullScale; });
    EXPECT_EQ(loud, 4800) << "every sample of the beep, once";
}

}  // namespace
}  // namespace furrow
