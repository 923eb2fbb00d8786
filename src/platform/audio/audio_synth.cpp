/*
 * Builds the game's clips sample by sample from sines, noise and exponential decays. Each builder
 * takes a zeroed buffer of fixed length from Silence, writes into it and moves it into a named
 * clip through Make. Click, PickUp, Cash and MusicLoop layer notes with AddTone, which adds to
 * what is already there, so notes may overlap. CropCut and EngineHum compute their samples
 * directly.
 */
#include "platform/audio/audio_synth.h"

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace furrow {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Equal temperament: 12 semitones double the frequency, so 12 gives 880 Hz, 3 gives about 523 Hz
// and -9 about 262 Hz.
double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<float> Silence(int rate, double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

// Adds a decaying tone with a few harmonics (a soft pluck or bell) starting at `start` seconds.
void AddTone(std::vector<float>& out, int rate, double start, double seconds, double hz, float gain, double decay,
             std::initializer_list<float> harmonics) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    // A tone that runs past the end of the buffer is cut off there; it neither grows the buffer
    // nor wraps to the start.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Rises from 0 to 1 in 2.5 ms (1/400 s), so a note does not begin with a click.
        const double attack = std::min(1.0, t * 400.0);
        const double envelope = attack * std::exp(-t * decay);
        double value = 0;
        int n = 1;
        for (float weight : harmonics) {
            // The nth weight scales the nth multiple of the base frequency, so a weight of 0
            // leaves that harmonic out.
            value += weight * std::sin(kTwoPi * hz * n * t);
            ++n;
        }
        out[first + i] += static_cast<float>(value * envelope * gain);
    }
}

std::shared_ptr<const AudioClip> Make(const char* name, int rate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(name, rate, std::move(samples));
}

}  // namespace

void AudioSynth::AddGameClips(AudioMixer& mixer) const {
    mixer.AddClip(Click());
    mixer.AddClip(CropCut());
    mixer.AddClip(PickUp());
    mixer.AddClip(Cash());
    mixer.AddClip(MusicLoop());
    mixer.AddClip(EngineHum());
}

std::shared_ptr<const AudioClip> AudioSynth::Click() const {
    std::vector<float> out = Silence(sampleRate_, 0.05);
    // With a decay of 120 the envelope is down to e^-6, about 0.0025, after 0.05 s, so the cut at
    // the end is inaudible.
    AddTone(out, sampleRate_, 0, 0.05, 1800, 0.35f, 120, {1.0f, 0.3f});
    return Make("click", sampleRate_, std::move(out));
}

std::shared_ptr<const AudioClip> AudioSynth::CropCut() const {
    // A swish: noise through a one-pole low-pass whose cut-off sweeps down.
    std::vector<float> out = Silence(sampleRate_, 0.22);
    // The fixed seed makes each call produce the same noise.
    std::minstd_rand random(3);
    std::uniform_real_distribution<float> noise(-1, 1);
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        // The share of the gap to the new noise value that the filter closes per sample. It falls
        // from 0.5 to about 0.07 over the clip, which darkens the sound.
        const auto cut = static_cast<float>(0.5 * std::exp(-t * 9));
        low += (noise(random) - low) * cut;
        const double envelope = std::min(1.0, t * 60) * std::exp(-t * 14);
        out[i] = static_cast<float>(low * envelope * 0.8);
    }
    return Make("crop_cut", sampleRate_, std::move(out));
}

std::shared_ptr<const AudioClip> AudioSynth::PickUp() const {
    std::vector<float> out = Silence(sampleRate_, 0.3);
    AddTone(out, sampleRate_, 0.0, 0.15, NoteHz(3), 0.3f, 18, {1.0f, 0.25f});
    // Seven semitones above the first note and overlapping it from 0.08 to 0.15 s; it ends at 0.08
    // + 0.22 = 0.3 s, the length of the buffer.
    AddTone(out, sampleRate_, 0.08, 0.22, NoteHz(10), 0.3f, 14, {1.0f, 0.25f});
    return Make("pick_up", sampleRate_, std::move(out));
}

std::shared_ptr<const AudioClip> AudioSynth::Cash() const {
    std::vector<float> out = Silence(sampleRate_, 0.7);
    // The zero weights leave only harmonics 1, 3 and 5.
    AddTone(out, sampleRate_, 0.0, 0.5, NoteHz(15), 0.22f, 7, {1.0f, 0.0f, 0.35f, 0.0f, 0.15f});
    AddTone(out, sampleRate_, 0.09, 0.6, NoteHz(22), 0.22f, 6, {1.0f, 0.0f, 0.35f, 0.0f, 0.15f});
    return Make("cash", sampleRate_, std::move(out));
}

std::shared_ptr<const AudioClip> AudioSynth::MusicLoop() const {
    // A cheerful country loop: C - G - Am - F, two bars each at 112 beats per minute, with a
    // walking bass on the beat and a plucked arpeggio on the half beats.
    constexpr double kBeat = 60.0 / 112.0;
    constexpr int kBeatsPerChord = 4;
    // Semitones from A4, as root, third and fifth: {-9, -5, -2} is C4, E4, G4. The bass and the
    // arpeggio below rely on this order.
    constexpr std::array<std::array<int, 3>, 4> kChords{{{-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}}};
    // Four chords of four beats, played twice, make 32 beats, about 17.14 s.
    const double length = kBeat * kBeatsPerChord * static_cast<double>(kChords.size()) * 2;
    std::vector<float> out = Silence(sampleRate_, length);
    int beat = 0;
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (const auto& chord : kChords) {
            for (int i = 0; i < kBeatsPerChord; ++i, ++beat) {
                const double at = beat * kBeat;
                // Root on even beats and fifth on odd ones, two octaves down.
                const int bassNote = chord[static_cast<std::size_t>(i % 2 == 0 ? 0 : 2)] - 24;
                AddTone(out, sampleRate_, at, kBeat * 0.95, NoteHz(bassNote), 0.20f, 5, {1.0f, 0.5f, 0.2f});
                for (int half = 0; half < 2; ++half) {
                    // The eight half beats of a chord take its notes in the order 0, 1, 2, 0, 1,
                    // 2, 0, 1, with each second half beat an octave up.
                    const int note = chord[static_cast<std::size_t>((i * 2 + half) % 3)] + (half == 1 ? 12 : 0);
                    AddTone(out, sampleRate_, at + half * kBeat / 2, kBeat * 0.5, NoteHz(note), 0.09f, 9,
                            {1.0f, 0.45f, 0.25f, 0.1f});
                }
            }
        }
    }
    return Make("music", sampleRate_, std::move(out));
}

std::shared_ptr<const AudioClip> AudioSynth::EngineHum() const {
    // A diesel at idle: 40 Hz with strong low harmonics and a 10 Hz firing throb. One second holds
    // whole periods of both, so the loop is seamless.
    std::vector<float> out = Silence(sampleRate_, 1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        const double throb = 0.75 + 0.25 * std::sin(kTwoPi * 10 * t);
        const double tone = std::sin(kTwoPi * 40 * t) + 0.6 * std::sin(kTwoPi * 80 * t) +
                            0.35 * std::sin(kTwoPi * 120 * t) + 0.2 * std::sin(kTwoPi * 200 * t);
        // The throb peaks at 1 and the tone's weights sum to 2.15, so samples stay within 2.15 *
        // 0.16 = 0.344.
        out[i] = static_cast<float>(tone * throb * 0.16);
    }
    return Make("engine_hum", sampleRate_, std::move(out));
}

}  // namespace furrow
