#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace furrow {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {}

double AudioClip::Length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

}  // namespace furrow
