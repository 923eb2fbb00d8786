#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

// A sound: mono samples at a sample rate, kept at 16 bits like the files they come from (half the
// memory of floats; the music alone is megabytes). Immutable once made; sources share it.
class AudioClip {
public:
    // The sample value of 1.0.
    static constexpr float kFullScale = 32767.0f;

    // Samples in -1..1; beyond that they are clipped, and what is not a number is silence.
    AudioClip(std::string name, int sampleRate, const std::vector<float>& samples);
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t SampleCount() const { return samples_.size(); }
    // In -1..1.
    float Sample(std::size_t index) const { return static_cast<float>(samples_[index]) / kFullScale; }
    const std::vector<std::int16_t>& Pcm() const { return samples_; }
    // Seconds.
    double Length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

}  // namespace furrow
