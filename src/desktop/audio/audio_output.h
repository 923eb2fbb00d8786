#pragma once

#include <SDL.h>

#include <vector>

namespace furrow {

class AudioMixer;
class Log;

// Carries the mixer's samples to the sound card: once a frame the main thread tops up SDL's queue
// to a little more than a frame ahead, so the audio thread never touches the mixer. Without a
// device (none present, CI, SSH, headless runs) the samples are mixed and dropped, so sounds still
// start and end on time in silence; that is not an error.
class AudioOutput {
public:
    // Queued sound ahead of the speaker, seconds: enough to ride out a slow frame.
    static constexpr double kLeadSeconds = 0.07;

    // `openDevice` false stays silent from the start.
    AudioOutput(AudioMixer& mixer, Log& log, bool openDevice);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const { return device_ != 0; }
    // After each frame, with the real seconds it took.
    void Pump(double seconds);

private:
    AudioMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::vector<float> buffer_;
    double owedSamples_ = 0;
};

}  // namespace furrow
