#pragma once

#include <cstdint>

namespace furrow {

class AudioClip;

// One change the main thread hands to the audio thread through the mixer's command ring. Voices are
// addressed by their slot and checked by their id, so a late command for a voice that has already
// ended in its slot does nothing.
struct AudioCommand {
    enum class Kind : std::uint8_t {
        Start,     // slot, voice, clip, gain, pitch, loop
        Stop,      // slot, voice: fades out and ends
        Params,    // slot, voice, gain, pitch
        Listener,  // gain: the global listener volume
        Pause,     // paused: the application went to the background or came back
    };

    Kind kind = Kind::Params;
    bool loop = false;
    bool paused = false;
    std::uint16_t slot = 0;
    std::uint32_t voice = 0;
    // Owned by the mixer's clip library, which keeps every clip it ever held until it dies.
    const AudioClip* clip = nullptr;
    float gain = 1;
    float pitch = 1;
};

}  // namespace furrow
