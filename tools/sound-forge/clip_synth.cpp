#include "sound-forge/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace furrow {

namespace {

constexpr int kRate = ClipSynth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;
// Every note fades out over its last few milliseconds instead of stopping on a non-zero sample.
constexpr double kReleaseSeconds = 0.006;

double NoteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// The music loops hold nothing above 8 kHz, so half the rate keeps them at half the size.
constexpr int kMusicRate = kRate / 2;

std::vector<float> Silence(double seconds, int rate = kRate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

struct Tone {
    double start = 0;    // seconds
    double seconds = 0;  // length, release included
    double hz = 440;
    float gain = 0.2f;
    double decay = 8;  // 1/s of the exponential decay
    std::vector<float> harmonics = {1.0f};
    double attack = 0.0025;  // seconds
    int rate = kRate;
};

// Adds a plucked or struck tone. With `wrap` the clip is a loop and what rings past its end is
// added at its start.
void AddTone(std::vector<float>& out, const Tone& tone, bool wrap = false) {
    const auto first = static_cast<std::size_t>(tone.start * tone.rate);
    const auto count = static_cast<std::size_t>(tone.seconds * tone.rate);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) {
                break;
            }
            at %= out.size();
        }
        const double t = static_cast<double>(i) / tone.rate;
        const double left = tone.seconds - t;
        const double envelope = std::min(1.0, t / tone.attack) * std::exp(-t * tone.decay) *
                                std::min(1.0, left / kReleaseSeconds);
        double value = 0;
        int n = 1;
        for (float weight : tone.harmonics) {
            value += weight * std::sin(kTwoPi * tone.hz * n * t);
            ++n;
        }
        out[at] += static_cast<float>(value * envelope * tone.gain);
    }
}

// Scales the clip so that its loudest sample is `peak`.
void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest > 0) {
        for (float& sample : samples) {
            sample *= peak / loudest;
        }
    }
}

std::shared_ptr<const AudioClip> Make(const char* name, std::vector<float> samples, float peak,
                                      int rate = kRate) {
    Normalise(samples, peak);
    return std::make_shared<const AudioClip>(name, rate, std::move(samples));
}

// A chord pattern for a music loop: each chord as three semitone offsets from A4.
using Chord = std::array<int, 3>;

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> ClipSynth::All() const {
    return {Click(),     CropCut(), PickUp(),   Cash(),          HomeMusic(),  FarmMusic(),
            EngineHum(), Knock(),   ParkTick(), LevelComplete(), LevelFailed()};
}

std::shared_ptr<const AudioClip> ClipSynth::Click() const {
    std::vector<float> out = Silence(0.05);
    AddTone(out, {.start = 0,
                  .seconds = 0.05,
                  .hz = 1800,
                  .gain = 1,
                  .decay = 120,
                  .harmonics = {1.0f, 0.3f},
                  .attack = 0.0008});
    return Make("click", std::move(out), 0.45f);
}

std::shared_ptr<const AudioClip> ClipSynth::CropCut() const {
    // A swish: noise through a one-pole low-pass whose cut-off sweeps down.
    std::vector<float> out = Silence(0.24);
    std::minstd_rand random(3);
    std::uniform_real_distribution<float> noise(-1, 1);
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double left = 0.24 - t;
        // A softer swish than white noise: a whole field of them plays at once.
        const auto cut = static_cast<float>(0.22 * std::exp(-t * 9));
        low += (noise(random) - low) * cut;
        const double envelope = std::min(1.0, t * 60) * std::exp(-t * 14) * std::min(1.0, left / 0.03);
        out[i] = static_cast<float>(low * envelope);
    }
    return Make("crop_cut", std::move(out), 0.4f);
}

std::shared_ptr<const AudioClip> ClipSynth::PickUp() const {
    std::vector<float> out = Silence(0.3);
    AddTone(
        out,
        {.start = 0.0, .seconds = 0.15, .hz = NoteHz(3), .gain = 1, .decay = 18, .harmonics = {1.0f, 0.25f}});
    AddTone(out, {.start = 0.08,
                  .seconds = 0.22,
                  .hz = NoteHz(10),
                  .gain = 1,
                  .decay = 14,
                  .harmonics = {1.0f, 0.25f}});
    return Make("pick_up", std::move(out), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynth::Cash() const {
    std::vector<float> out = Silence(0.7);
    AddTone(out, {.start = 0.0,
                  .seconds = 0.5,
                  .hz = NoteHz(15),
                  .gain = 1,
                  .decay = 7,
                  .harmonics = {1.0f, 0.0f, 0.35f, 0.0f, 0.15f}});
    AddTone(out, {.start = 0.09,
                  .seconds = 0.6,
                  .hz = NoteHz(22),
                  .gain = 1,
                  .decay = 6,
                  .harmonics = {1.0f, 0.0f, 0.35f, 0.0f, 0.15f}});
    return Make("cash", std::move(out), 0.45f);
}

std::shared_ptr<const AudioClip> ClipSynth::HomeMusic() const {
    // A cheerful country loop: C - G - Am - F, two bars each at 112 beats per minute, with a
    // walking bass on the beat and a plucked arpeggio on the half beats.
    constexpr double kBeat = 60.0 / 112.0;
    constexpr int kBeatsPerChord = 4;
    constexpr std::array<Chord, 4> kChords{{{-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}}};
    std::vector<float> out =
        Silence(kBeat * kBeatsPerChord * static_cast<double>(kChords.size()) * 2, kMusicRate);
    int beat = 0;
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (const Chord& chord : kChords) {
            for (int i = 0; i < kBeatsPerChord; ++i, ++beat) {
                const double at = beat * kBeat;
                const int bass = chord[static_cast<std::size_t>(i % 2 == 0 ? 0 : 2)] - 24;
                AddTone(out,
                        {.start = at,
                         .seconds = kBeat * 0.95,
                         .hz = NoteHz(bass),
                         .gain = 0.20f,
                         .decay = 5,
                         .harmonics = {1.0f, 0.5f, 0.2f},
                         .attack = 0.004,
                         .rate = kMusicRate},
                        true);
                for (int half = 0; half < 2; ++half) {
                    const int note =
                        chord[static_cast<std::size_t>((i * 2 + half) % 3)] + (half == 1 ? 12 : 0);
                    AddTone(out,
                            {.start = at + half * kBeat / 2,
                             .seconds = kBeat * 0.5,
                             .hz = NoteHz(note),
                             .gain = 0.09f,
                             .decay = 9,
                             .harmonics = {1.0f, 0.45f, 0.25f, 0.1f},
                             .rate = kMusicRate},
                            true);
                }
            }
        }
    }
    return Make("music", std::move(out), 0.5f, kMusicRate);
}

std::shared_ptr<const AudioClip> ClipSynth::FarmMusic() const {
    // The levels' tune: G - C - D - G at 126 beats per minute, boom-chick (bass on the beat, chord on
    // the off-beat) under a plucked fiddle-like melody that answers itself every four bars.
    constexpr double kBeat = 60.0 / 126.0;
    constexpr std::array<Chord, 8> kChords{
        {{-2, 2, 5}, {-2, 2, 5}, {3, 7, 10}, {3, 7, 10}, {5, 9, 12}, {5, 9, 12}, {-2, 2, 5}, {5, 9, 12}}};
    // Semitones from A4 per half beat; 99 rests.
    constexpr std::array<int, 64> kMelody{10, 99, 14, 12, 10, 99, 7,  99, 15, 14, 12, 99, 10, 99, 99, 99,
                                          12, 99, 14, 15, 17, 99, 14, 99, 10, 12, 14, 99, 12, 99, 99, 99,
                                          10, 99, 14, 12, 10, 99, 7,  99, 15, 14, 12, 99, 10, 99, 12, 99,
                                          14, 99, 12, 10, 9,  99, 12, 99, 10, 99, 99, 99, 99, 99, 99, 99};
    constexpr int kBeatsPerChord = 4;
    std::vector<float> out =
        Silence(kBeat * kBeatsPerChord * static_cast<double>(kChords.size()), kMusicRate);
    int beat = 0;
    for (const Chord& chord : kChords) {
        for (int i = 0; i < kBeatsPerChord; ++i, ++beat) {
            const double at = beat * kBeat;
            if (i % 2 == 0) {
                const int bass = chord[static_cast<std::size_t>(i == 0 ? 0 : 2)] - 24;
                AddTone(out,
                        {.start = at,
                         .seconds = kBeat * 0.9,
                         .hz = NoteHz(bass),
                         .gain = 0.22f,
                         .decay = 6,
                         .harmonics = {1.0f, 0.6f, 0.25f},
                         .attack = 0.004,
                         .rate = kMusicRate},
                        true);
            } else {
                for (int note : chord) {
                    AddTone(out,
                            {.start = at,
                             .seconds = kBeat * 0.45,
                             .hz = NoteHz(note - 12),
                             .gain = 0.05f,
                             .decay = 12,
                             .harmonics = {1.0f, 0.5f, 0.3f, 0.15f},
                             .rate = kMusicRate},
                            true);
                }
            }
        }
    }
    for (std::size_t half = 0; half < kMelody.size(); ++half) {
        if (kMelody[half] != 99) {
            AddTone(out,
                    {.start = static_cast<double>(half) * kBeat / 2,
                     .seconds = kBeat * 0.7,
                     .hz = NoteHz(kMelody[half]),
                     .gain = 0.08f,
                     .decay = 4,
                     .harmonics = {1.0f, 0.7f, 0.45f, 0.3f, 0.15f},
                     .attack = 0.01,
                     .rate = kMusicRate},
                    true);
        }
    }
    return Make("farm_music", std::move(out), 0.5f, kMusicRate);
}

std::shared_ptr<const AudioClip> ClipSynth::EngineHum() const {
    // A diesel at idle: 40 Hz with strong low harmonics, a 10 Hz firing throb and a knock of each
    // firing (20 a second). One second holds whole periods of all of them, so the loop is seamless.
    std::vector<float> out = Silence(1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double throb = 0.75 + 0.25 * std::sin(kTwoPi * 10 * t);
        const double firing = std::fmod(t * 20, 1.0);
        const double knock = std::exp(-firing * 9) * std::sin(kTwoPi * 320 * t) * 0.18;
        const double tone = std::sin(kTwoPi * 40 * t) + 0.6 * std::sin(kTwoPi * 80 * t) +
                            0.35 * std::sin(kTwoPi * 120 * t) + 0.2 * std::sin(kTwoPi * 200 * t);
        out[i] = static_cast<float>(tone * throb + knock * (1 - std::exp(-(1 - firing) * 40)));
    }
    return Make("engine_hum", std::move(out), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynth::Knock() const {
    // A thump on a barrier: a low body whose pitch drops as it dies, over a short burst of noise.
    std::vector<float> out = Silence(0.35);
    std::minstd_rand random(11);
    std::uniform_real_distribution<float> noise(-1, 1);
    double phase = 0;
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += kTwoPi * (55 + 70 * std::exp(-t * 30)) / kRate;
        low += (noise(random) - low) * 0.25f;
        const double fade = std::min(1.0, (0.35 - t) / 0.03) * std::min(1.0, t / 0.001);
        out[i] =
            static_cast<float>((std::sin(phase) * std::exp(-t * 14) + low * std::exp(-t * 60) * 0.8) * fade);
    }
    return Make("knock", std::move(out), 0.8f);
}

std::shared_ptr<const AudioClip> ClipSynth::ParkTick() const {
    // A wood block, once per second of the hold.
    std::vector<float> out = Silence(0.08);
    AddTone(out, {.start = 0,
                  .seconds = 0.08,
                  .hz = 1250,
                  .gain = 1,
                  .decay = 70,
                  .harmonics = {1.0f, 0.0f, 0.4f},
                  .attack = 0.0005});
    return Make("park_tick", std::move(out), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynth::LevelComplete() const {
    // A bright rising arpeggio ending on a held chord.
    std::vector<float> out = Silence(1.6);
    constexpr std::array<int, 4> kRise{3, 7, 10, 15};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        AddTone(out, {.start = 0.11 * static_cast<double>(i),
                      .seconds = 0.5,
                      .hz = NoteHz(kRise[i]),
                      .gain = 0.3f,
                      .decay = 6,
                      .harmonics = {1.0f, 0.0f, 0.3f, 0.0f, 0.1f}});
    }
    for (int note : {3, 7, 10, 15}) {
        AddTone(out, {.start = 0.45,
                      .seconds = 1.15,
                      .hz = NoteHz(note),
                      .gain = 0.16f,
                      .decay = 2.6,
                      .harmonics = {1.0f, 0.4f, 0.2f},
                      .attack = 0.01});
    }
    return Make("level_complete", std::move(out), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynth::LevelFailed() const {
    // Three falling notes and a long low one that sags: the sad trombone of the farm.
    std::vector<float> out = Silence(1.7);
    constexpr std::array<int, 3> kFall{-2, -3, -4};
    for (std::size_t i = 0; i < kFall.size(); ++i) {
        AddTone(out, {.start = 0.3 * static_cast<double>(i),
                      .seconds = 0.3,
                      .hz = NoteHz(kFall[i] - 12),
                      .gain = 0.3f,
                      .decay = 2,
                      .harmonics = {1.0f, 0.6f, 0.4f, 0.25f},
                      .attack = 0.02});
    }
    double phase = 0;
    const auto first = static_cast<std::size_t>(0.9 * kRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        const double hz = NoteHz(-17) * (1 - 0.03 * t) * (1 + 0.012 * std::sin(kTwoPi * 5 * t));
        phase += kTwoPi * hz / kRate;
        const double envelope = std::min(1.0, t / 0.02) * std::min(1.0, (0.8 - t) / 0.25);
        out[i] += static_cast<float>((std::sin(phase) + 0.6 * std::sin(2 * phase) +
                                      0.4 * std::sin(3 * phase) + 0.25 * std::sin(4 * phase)) *
                                     0.3 * std::max(0.0, envelope));
    }
    return Make("level_failed", std::move(out), 0.6f);
}

}  // namespace furrow
