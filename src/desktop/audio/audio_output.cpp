#include "desktop/audio/audio_output.h"

#include <algorithm>
#include <span>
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
    wanted.samples = kCallbackSamples;
    wanted.callback = &AudioOutput::Callback;
    wanted.userdata = &mixer.Renderer();
    // SDL converts to whatever the card wants; the renderer always speaks mono float at its rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        log.Info(std::string("[audio] no audio device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    log.Info(std::string("[audio] ") + SDL_GetCurrentAudioDriver());
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) {
        // Waits for a running callback, so the renderer outlives every use of it.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::Pump(double seconds) {
    if (device_ != 0) {
        return;
    }
    // Keep time with the frames so voices end when they would have been heard.
    owedSamples_ += std::clamp(seconds, 0.0, 1.0) * mixer_.SampleRate();
    const auto count = static_cast<std::size_t>(owedSamples_);
    owedSamples_ -= static_cast<double>(count);
    if (count == 0) {
        return;
    }
    buffer_.assign(count, 0.0f);
    mixer_.Mix(buffer_);
}

void AudioOutput::Callback(void* renderer, Uint8* stream, int bytes) {
    // The stream is SDL's own float buffer of the format asked for (no changes were allowed).
    static_cast<AudioRenderer*>(renderer)->Render(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace furrow
