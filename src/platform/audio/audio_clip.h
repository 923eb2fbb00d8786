#pragma once

#include <string>
#include <vector>

namespace furrow {

// A sound: mono samples in -1..1 at a sample rate. Immutable once made; sources share it.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // Seconds.
    double Length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace furrow
