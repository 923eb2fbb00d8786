#pragma once

namespace furrow {

class PrefsStore;

// The stored "music" and "sound" switches as every scene obeys them: 1 is off; 0, an absent key and
// any broken value leave the sound playing as the scene set it up.
class SoundSwitches {
public:
    static bool MusicOn(const PrefsStore& store);
    static bool SoundOn(const PrefsStore& store);
};

}  // namespace furrow
