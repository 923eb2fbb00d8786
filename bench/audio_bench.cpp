// The audio thread's work: one device callback (1024 samples at 48 kHz, 21 ms of sound) with the
// level music, the engine loop and a crowd of one-shots playing, pitched and limited.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace furrow {
namespace {

std::shared_ptr<const AudioClip> Tone(const char* name, int rate, double seconds, double hz) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * static_cast<float>(std::sin(6.283185307 * hz * static_cast<double>(i) / rate));
    }
    return std::make_shared<const AudioClip>(name, rate, std::move(samples));
}

void BM_AudioCallbackWithMusicEngineAndOneShots(benchmark::State& state) {
    Engine engine;
    engine.GetLog().Mute();
    AudioMixer& mixer = engine.AddSystem<AudioMixer>(48000);
    mixer.AddClip(Tone("music", 24000, 15, 220));
    mixer.AddClip(Tone("engine", 48000, 1, 40));
    mixer.AddClip(Tone("shot", 48000, 600, 880));
    AudioSource& music = engine.GetScene().CreateObject("music").AddComponent<AudioSource>();
    music.clip = "music";
    music.loop = true;
    music.Play();
    AudioSource& motor = engine.GetScene().CreateObject("engine").AddComponent<AudioSource>();
    motor.clip = "engine";
    motor.loop = true;
    motor.Play();
    AudioSource& effects = engine.GetScene().CreateObject("effects").AddComponent<AudioSource>();
    for (int i = 0; i < state.range(0); ++i) {
        effects.PlayOneShot("shot");
    }
    std::vector<float> out(1024);
    float pitch = 1;
    for (auto _ : state) {
        // As while accelerating: a new pitch for the engine every callback.
        pitch = pitch > 2 ? 1 : pitch + 0.01f;
        motor.pitch = pitch;
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_AudioCallbackWithMusicEngineAndOneShots)->Arg(0)->Arg(8)->Arg(60);

}  // namespace
}  // namespace furrow
