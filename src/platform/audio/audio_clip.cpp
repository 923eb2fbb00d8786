/*
 * Converts float samples to 16-bit PCM when a clip is made and works out its length.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // The finite test comes first because clamp would let a NaN through to lround; infinities
        // become silence too. A sample of 0.5 gives 16383.5, stored as 16384.
        const float held = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        return static_cast<std::int16_t>(std::lround(held * AudioClip::kFullScale));
    });
    return pcm;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& samples)
    : AudioClip(std::move(name), sampleRate, ToPcm(samples)) {}

// A rate of at least 1 keeps Length from dividing by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {}

double AudioClip::Length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

}  // namespace furrow
