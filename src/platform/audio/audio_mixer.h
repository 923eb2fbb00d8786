#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_renderer.h"
#include "platform/engine_system.h"
#include "platform/ref.h"

namespace furrow {

class AudioSource;

// The two volumes a player sets apart: the background music and every other sound.
enum class AudioGroup { Effects, Music };

// The main thread's half of the mixer: holds the clips by name, keeps track of the voices the audio
// sources start and hands every change to the AudioRenderer through its lock-free command ring.
// The device's callback renders on the audio thread; without a device (tests, headless runs) Mix
// renders on the calling thread. Nothing here takes a lock, on either side.
class AudioMixer : public EngineSystem {
public:
    explicit AudioMixer(int sampleRate = 48000);

    int SampleRate() const { return sampleRate_; }

    // Replaces a clip of the same name for later plays; the old one lives on for voices that
    // still play it.
    void AddClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;

    // The global listener volume, 0..1, applied to everything.
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // 0..1 for every voice of the sources of `group`, on top of their own volume; 1 unless set.
    float GroupVolume(AudioGroup group) const;
    void SetGroupVolume(AudioGroup group, float volume);
    // The loudest gain a voice of `clipName` plays at now (source volume, group volume and
    // listener volume together); 0 when none plays or the game is paused.
    float VoiceGain(std::string_view clipName) const;

    // A voice of `source`. A one-shot plays to its end over whatever else plays; the main voice
    // (Play) replaces the source's previous main voice and may loop. With every voice slot busy a
    // new voice is not started.
    void StartOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void StartMain(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop);
    void StopMain(const AudioSource& source);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    int VoiceCount() const;
    // The clips of the voices that play with their source's volume above 0, unmuted, while the
    // listener can hear them: what a player hears now, by clip name, each name once.
    std::vector<std::string> AudibleClips() const;

    // Sends what changed since the last call: voices started and stopped, the volume, pitch and
    // mute of the playing sources (read every frame), the listener volume and the app pause. Voices
    // whose source died stop. Runs at the end of every frame and before Mix.
    void Update();
    // Renders the next `out.size()` samples on the calling thread. Only for a mixer whose renderer
    // no device callback uses.
    void Mix(std::span<float> out);
    // What a device's callback renders from, on its own thread.
    AudioRenderer& Renderer() { return *renderer_; }

    void EndOfFrame() override { Update(); }
    void AppPause(bool paused) override { paused_ = paused; }

private:
    struct Track {
        std::uint32_t id = 0;
        int slot = 0;
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool loop = false;
        bool main = false;
        bool stopping = false;
        bool startSent = false;
        bool stopSent = false;
        float sentGain = 0;
        float sentPitch = 1;
    };

    void Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool loop,
               bool main);
    void Stop(const AudioSource& source, bool mainOnly);
    // The source's own gain for the voice, with its group's volume; 0 for a muted or dead source.
    float TrackGain(const Track& track) const;
    bool Ended(const Track& track) const;
    bool Playing(const Track& track) const;
    int FreeSlot() const;
    // False when the ring is full: the rest waits for the next Update.
    bool SendTrack(Track& track);

    int sampleRate_;
    float listenerVolume_ = 1;
    float groupVolumes_[2] = {1, 1};
    bool paused_ = false;
    float sentListener_ = 1;
    bool sentPaused_ = false;
    std::vector<std::shared_ptr<const AudioClip>> clips_;
    std::vector<std::shared_ptr<const AudioClip>> replaced_;
    std::vector<Track> tracks_;
    std::uint32_t nextVoice_ = 1;
    std::unique_ptr<AudioRenderer> renderer_;
};

}  // namespace furrow
