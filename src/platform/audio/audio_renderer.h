#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "platform/audio/audio_command.h"
#include "platform/audio/master_limiter.h"
#include "platform/audio/spsc_ring.h"

namespace furrow {

class AudioClip;

// The audio thread's half of the mixer: a fixed set of voice slots, summed, scaled by the listener
// volume and limited. It learns of every change through a lock-free command ring and reports each
// voice that ended through one atomic per slot, so the device's callback never waits on the frame
// loop and never allocates. Exactly one thread renders at a time: the device's callback when there
// is a device, otherwise whoever calls AudioMixer::Mix.
class AudioRenderer {
public:
    static constexpr int kSlots = 64;
    static constexpr std::size_t kCommandCapacity = 1024;
    // Gain and pitch changes, starts of the listener volume and stops glide over this long, so
    // that nothing steps the waveform (a step is heard as a click).
    static constexpr double kRampSeconds = 0.004;

    explicit AudioRenderer(int sampleRate);

    // Main thread: false when the ring is full (the mixer sends it again next frame).
    bool Send(const AudioCommand& command) { return commands_.Push(command); }
    // Main thread: the id of the last voice that ended in `slot` (0: none yet).
    std::uint32_t Finished(int slot) const;

    // Audio thread: the next `out.size()` samples, mono, within the limiter's ceiling.
    void Render(std::span<float> out);

private:
    // A value that glides linearly to its target over a fixed number of samples.
    struct Ramp {
        float value = 0;
        float target = 0;
        float step = 0;
        int left = 0;
        void Set(float target);
        void To(float target, int samples);
        float Next();
    };
    struct Voice {
        std::uint32_t id = 0;
        const AudioClip* clip = nullptr;
        double position = 0;  // in clip samples
        Ramp gain;
        Ramp pitch;
        bool loop = false;
        bool stopping = false;
    };

    void Apply(const AudioCommand& command);
    void MixVoice(Voice& voice, std::span<float> out);
    void End(int slot);

    int sampleRate_;
    int rampSamples_;
    SpscRing<AudioCommand, kCommandCapacity> commands_;
    std::array<Voice, kSlots> voices_{};
    std::array<std::atomic<std::uint32_t>, kSlots> finished_{};
    float listener_ = 1;
    bool paused_ = false;
    Ramp master_;
    MasterLimiter limiter_;
};

}  // namespace furrow
