/*
 * Keeps the list of voices and sends the audio thread only what differs from the state it was last
 * told. Starting and stopping just add or mark tracks; Update drops the finished ones, sends at
 * most one command per track, then the listener volume and the pause. The sent values change only
 * when a command has entered the ring, so a change that didn't fit is found again by the next
 * Update. The renderer answers through Finished, which frees a track's slot.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace furrow {

// The member order matters: sampleRate_ is set before the renderer is built from it, and
// renderer_, declared last, is destroyed before the clips that commands reach through bare
// pointers.
AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)), renderer_(std::make_unique<AudioRenderer>(sampleRate_)) {}

void AudioMixer::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        return;
    }
    for (auto& existing : clips_) {
        if (existing->Name() == clip->Name()) {
            // The audio thread may still read it.
            replaced_.push_back(std::move(existing));
            // Taking the old clip's place keeps names unique in clips_, so FindClip has one match
            // at most. Nothing is removed from replaced_ while the mixer lives.
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioMixer::FindClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->Name() == name) {
            return clip;
        }
    }
    return nullptr;
}

void AudioMixer::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// The enum value is the index: Effects is 0 and Music is 1, so a further group needs a longer
// groupVolumes_.
float AudioMixer::GroupVolume(AudioGroup group) const {
    return groupVolumes_[static_cast<int>(group)];
}

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::VoiceGain(std::string_view clipName) const {
    float loudest = 0;
    if (paused_) {
        return loudest;
    }
    for (const Track& track : tracks_) {
        if (Playing(track) && track.clip->Name() == clipName) {
            loudest = std::max(loudest, TrackGain(track) * listenerVolume_);
        }
    }
    return loudest;
}

void AudioMixer::StartOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Start(source, std::move(clip), volumeScale, false, false);
}

void AudioMixer::StartMain(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop) {
    // The old voice keeps its slot until the renderer reports it finished, so the new one needs
    // another free slot. The old voice stops even when the new clip is null or no slot is free.
    StopMain(source);
    Start(source, std::move(clip), 1, loop, true);
}

void AudioMixer::StopMain(const AudioSource& source) {
    Stop(source, true);
}

void AudioMixer::StopAll(const AudioSource& source) {
    Stop(source, false);
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [&](const Track& track) { return track.source.Get() == &source && Playing(track); });
}

int AudioMixer::VoiceCount() const {
    return static_cast<int>(
        std::count_if(tracks_.begin(), tracks_.end(), [&](const Track& track) { return Playing(track); }));
}

std::vector<std::string> AudioMixer::AudibleClips() const {
    std::vector<std::string> names;
    if (paused_ || listenerVolume_ <= 0) {
        return names;
    }
    for (const Track& track : tracks_) {
        const AudioSource* source = track.source.Get();
        const bool audible = Playing(track) && source != nullptr && TrackGain(track) > 0;
        if (audible && std::find(names.begin(), names.end(), track.clip->Name()) == names.end()) {
            names.push_back(track.clip->Name());
        }
    }
    return names;
}

void AudioMixer::Update() {
    // Ended tracks go before anything is sent. FreeSlot may already have given their slot to a new
    // track, and once Finished reported that newer voice, the old id would no longer match and its
    // track would stay listed.
    std::erase_if(tracks_, [&](const Track& track) { return Ended(track); });
    for (Track& track : tracks_) {
        const AudioSource* source = track.source.Get();
        // The mark is never taken back: a source that becomes live again has to start a new voice.
        if (!track.stopping && (source == nullptr || !source->IsLive())) {
            track.stopping = true;
        }
        if (!SendTrack(track)) {
            return;
        }
    }
    if (listenerVolume_ != sentListener_) {
        AudioCommand command;
        command.kind = AudioCommand::Kind::Listener;
        command.gain = listenerVolume_;
        if (!renderer_->Send(command)) {
            return;
        }
        sentListener_ = listenerVolume_;
    }
    if (paused_ != sentPaused_) {
        AudioCommand command;
        command.kind = AudioCommand::Kind::Pause;
        command.paused = paused_;
        if (renderer_->Send(command)) {
            sentPaused_ = paused_;
        }
    }
}

void AudioMixer::Mix(std::span<float> out) {
    Update();
    renderer_->Render(out);
    std::erase_if(tracks_, [&](const Track& track) { return Ended(track); });
}

void AudioMixer::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                       bool loop, bool main) {
    if (!clip || clip->SampleCount() == 0) {
        return;
    }
    const int slot = FreeSlot();
    if (slot < 0) {
        return;
    }
    Track track;
    track.id = nextVoice_++;
    track.slot = slot;
    track.source = Ref<AudioSource>(source);
    track.clip = std::move(clip);
    track.volumeScale = volumeScale;
    track.loop = loop;
    track.main = main;
    tracks_.push_back(std::move(track));
}

void AudioMixer::Stop(const AudioSource& source, bool mainOnly) {
    for (Track& track : tracks_) {
        if (track.source.Get() == &source && (track.main || !mainOnly)) {
            track.stopping = true;
        }
    }
}

float AudioMixer::TrackGain(const Track& track) const {
    const AudioSource* source = track.source.Get();
    if (source == nullptr || source->mute) {
        return 0;
    }
    return std::max(0.0f, source->volume) * track.volumeScale * GroupVolume(source->group);
}

bool AudioMixer::Ended(const Track& track) const {
    return track.startSent && renderer_->Finished(track.slot) == track.id;
}

// A voice counts as playing from Start on, before its command is sent, and stops counting once it
// is marked to stop, even if its fade is still sounding.
bool AudioMixer::Playing(const Track& track) const {
    return !track.stopping && !Ended(track);
}

// Returns the lowest slot no unfinished track holds, or -1. Stopping tracks still hold theirs, so
// a fading voice isn't cut off by a new one.
int AudioMixer::FreeSlot() const {
    for (int slot = 0; slot < AudioRenderer::kSlots; ++slot) {
        const bool busy = std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& track) {
            return track.slot == slot && !Ended(track);
        });
        if (!busy) {
            return slot;
        }
    }
    return -1;
}

bool AudioMixer::SendTrack(Track& track) {
    const AudioSource* source = track.source.Get();
    AudioCommand command;
    command.slot = static_cast<std::uint16_t>(track.slot);
    command.voice = track.id;
    command.gain = TrackGain(track);
    // A dead source has no pitch to read, so the last one sent is repeated, or 1 if none was.
    command.pitch = source == nullptr ? track.sentPitch : source->pitch;
    if (!track.startSent) {
        command.kind = AudioCommand::Kind::Start;
        // A voice stopped before it was ever heard still goes through its slot, which frees it.
        command.clip = track.stopping ? nullptr : track.clip.get();
        command.loop = track.loop;
    } else if (track.stopping && !track.stopSent) {
        // Tested before the parameters, so a stopping voice gets no more gain or pitch changes;
        // once the stop is sent, nothing further goes out for the track.
        command.kind = AudioCommand::Kind::Stop;
    } else if (!track.stopping && (command.gain != track.sentGain || command.pitch != track.sentPitch)) {
        command.kind = AudioCommand::Kind::Params;
    } else {
        return true;
    }
    if (!renderer_->Send(command)) {
        return false;
    }
    track.startSent = true;
    // A start without a clip is the stop as well.
    track.stopSent = track.stopping;
    track.sentGain = command.gain;
    track.sentPitch = command.pitch;
    return true;
}

}  // namespace furrow
