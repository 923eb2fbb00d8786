#pragma once

#include <SDL.h>

#include <vector>

namespace furrow {

class AudioMixer;
class Log;

// Carries the mix to the sound card. With a device, SDL's audio thread calls back for samples and
// renders them straight from the mixer's renderer, which the frame loop only feeds through a
// lock-free command ring: a slow frame never starves the speaker and the callback never waits on
// the game. Without a device (none present, CI, SSH, headless runs) the frame loop renders and
// drops the samples at the pace of the frames, so sounds still start and end on time in silence;
// that is not an error.
class AudioOutput {
public:
    // Samples per callback: 1024 at 48 kHz is 21 ms, short enough that a sound starts with its frame.
    static constexpr int kCallbackSamples = 1024;

    // `openDevice` false stays silent from the start.
    AudioOutput(AudioMixer& mixer, Log& log, bool openDevice);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const { return device_ != 0; }
    // After each frame, with the real seconds it took; renders only while there is no device.
    void Pump(double seconds);

private:
    static void Callback(void* renderer, Uint8* stream, int bytes);

    AudioMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::vector<float> buffer_;
    double owedSamples_ = 0;
};

}  // namespace furrow
