/*
 * Turns queued commands into mixed mono samples. Render drains the command ring through Apply
 * before it touches a sample, lets MixVoice add each occupied slot to the buffer, then scales the
 * sum by the master ramp and limits it. A slot is occupied while its clip pointer is set, and End
 * frees it and publishes the voice's id in finished_ for the other thread. Gain, pitch and master
 * volume glide through Ramp, which advances one step per sample.
 */
#include "platform/audio/audio_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace furrow {

namespace {

// Pitch is held to a range the linear resampler handles without aliasing into mush.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.0f;

}  // namespace

void AudioRenderer::Ramp::Set(float to) {
    value = to;
    target = to;
    step = 0;
    left = 0;
}

// Compares with the target, not the current value, so repeating a request in mid-glide does not
// restart it. A new target glides on from the current value: 1 to 0 over 4 samples has a step of
// -0.25 and yields 0.75, 0.5, 0.25, 0.
void AudioRenderer::Ramp::To(float to, int samples) {
    if (to == target) {
        return;
    }
    target = to;
    left = std::max(1, samples);
    step = (target - value) / static_cast<float>(left);
}

float AudioRenderer::Ramp::Next() {
    if (left > 0) {
        // The last step lands exactly on the target, whatever the rounding of the steps.
        value = --left == 0 ? target : value + step;
    }
    return value;
}

AudioRenderer::AudioRenderer(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      rampSamples_(std::max(1, static_cast<int>(std::lround(kRampSeconds * sampleRate_)))),
      limiter_(sampleRate_) {
    // Matches the initial listener_; a default Ramp rests at 0 and would mute the output.
    master_.Set(1);
}

std::uint32_t AudioRenderer::Finished(int slot) const {
    return finished_[static_cast<std::size_t>(slot)].load(std::memory_order_acquire);
}

void AudioRenderer::Render(std::span<float> out) {
    AudioCommand command;
    while (commands_.Pop(command)) {
        Apply(command);
    }
    // MixVoice adds to the buffer, so it must start at zero; the paused return below also relies
    // on this for its silence.
    std::fill(out.begin(), out.end(), 0.0f);
    // Paused and faded out: the voices hold where they are and resume from there.
    if (paused_ && master_.value == 0 && master_.left == 0) {
        return;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        Voice& voice = voices_[static_cast<std::size_t>(slot)];
        if (voice.clip == nullptr) {
            continue;
        }
        MixVoice(voice, out);
        // Tested once per buffer, so a stopped voice holds its slot, adding zeros, until the
        // buffer in which its fade completes is done.
        const bool faded = voice.stopping && voice.gain.left == 0 && voice.gain.value == 0;
        const bool over = !voice.loop && voice.position >= static_cast<double>(voice.clip->SampleCount());
        if (faded || over) {
            End(slot);
        }
    }
    for (float& sample : out) {
        sample = std::clamp(limiter_.Process(sample * master_.Next()), -1.0f, 1.0f);
    }
}

void AudioRenderer::Apply(const AudioCommand& command) {
    const int slot = std::clamp<int>(command.slot, 0, kSlots - 1);
    Voice& voice = voices_[static_cast<std::size_t>(slot)];
    switch (command.kind) {
        case AudioCommand::Kind::Start:
            // Ending the old voice first publishes its id before the new one overwrites it.
            if (voice.clip != nullptr) {
                End(slot);
            }
            voice = Voice{};
            voice.id = command.voice;
            voice.clip = command.clip;
            voice.loop = command.loop;
            // A clip starts from its own first sample, which the clips keep near zero.
            voice.gain.Set(std::max(0.0f, command.gain));
            voice.pitch.Set(std::clamp(command.pitch, kMinPitch, kMaxPitch));
            // Ending at once still reports the id as finished, and keeps a looping empty clip from
            // reaching the fmod by length in MixVoice.
            if (voice.clip == nullptr || voice.clip->SampleCount() == 0) {
                End(slot);
            }
            break;
        case AudioCommand::Kind::Stop:
            // The id must match, so a late command for an earlier voice cannot touch the slot's
            // new occupant.
            if (voice.clip != nullptr && voice.id == command.voice) {
                voice.stopping = true;
                voice.gain.To(0, rampSamples_);
            }
            break;
        case AudioCommand::Kind::Params:
            // A stopping voice ignores changes, because a new gain target would replace its fade
            // to zero.
            if (voice.clip != nullptr && voice.id == command.voice && !voice.stopping) {
                voice.gain.To(std::max(0.0f, command.gain), rampSamples_);
                voice.pitch.To(std::clamp(command.pitch, kMinPitch, kMaxPitch), rampSamples_);
            }
            break;
        case AudioCommand::Kind::Listener:
            listener_ = std::clamp(command.gain, 0.0f, 1.0f);
            master_.To(paused_ ? 0.0f : listener_, rampSamples_);
            break;
        case AudioCommand::Kind::Pause:
            paused_ = command.paused;
            master_.To(paused_ ? 0.0f : listener_, rampSamples_);
            break;
    }
}

void AudioRenderer::MixVoice(Voice& voice, std::span<float> out) {
    const AudioClip& clip = *voice.clip;
    const std::size_t count = clip.SampleCount();
    const auto length = static_cast<double>(count);
    // Clip samples per output sample: a 22050 Hz clip on a 44100 Hz device advances 0.5 at pitch
    // 1.
    const double rate = static_cast<double>(voice.clip->SampleRate()) / sampleRate_;
    for (float& sample : out) {
        if (voice.position >= length) {
            if (!voice.loop) {
                return;
            }
            // A fast voice can overshoot by more than one lap; with length 100, position 203.5
            // wraps to 3.5 and keeps its fraction.
            voice.position = std::fmod(voice.position, length);
        }
        // Linear interpolation between neighbours; a looping voice reads its first sample after
        // its last, so the seam is as smooth as the clip's own ends.
        const auto index = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        const std::size_t next = index + 1 < count ? index + 1 : (voice.loop ? 0 : index);
        const float here = clip.Sample(index);
        sample += (here + (clip.Sample(next) - here) * fraction) * voice.gain.Next();
        voice.position += rate * voice.pitch.Next();
    }
}

void AudioRenderer::End(int slot) {
    Voice& voice = voices_[static_cast<std::size_t>(slot)];
    finished_[static_cast<std::size_t>(slot)].store(voice.id, std::memory_order_release);
    voice = Voice{};
}

}  // namespace furrow
