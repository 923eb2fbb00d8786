#include "desktop/audio/audio_output.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/log.h"

namespace furrow {

AudioOutput::AudioOutput(AudioMixer& mixer, Log& log, bool openDevice) : mixer_(mixer) {
    if (!openDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(std::string("[audio] no audio device, playing silently: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // SDL converts to whatever the card wants; the mixer always speaks mono float at its rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        log.Info(std::string("[audio] no audio device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::Pump(double seconds) {
    const double rate = mixer_.SampleRate();
    std::size_t count = 0;
    if (device_ != 0) {
        const double queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
        count = static_cast<std::size_t>(std::max(0.0, rate * kLeadSeconds - queued));
    } else {
        // Keep time with the frames so voices end when they would have been heard.
        owedSamples_ += std::clamp(seconds, 0.0, 1.0) * rate;
        count = static_cast<std::size_t>(owedSamples_);
        owedSamples_ -= static_cast<double>(count);
    }
    if (count == 0) {
        return;
    }
    buffer_.assign(count, 0.0f);
    mixer_.Mix(buffer_);
    if (device_ != 0) {
        SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
    }
}

}  // namespace furrow
