#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// The effect sounds of a scene and its background music switch. Other components reach it through
// `instance`; each scene that needs effect sounds has its own (it does not survive loads). Every
// effect follows the stored "sound" switch: with sound off nothing of it plays. A scene without a
// music button (the play scenes) leaves the two toggle images empty.
class AudioManager : public Component {
public:
    static inline Ref<AudioManager> instance;

    Ref<SceneObject> MusicToggleOn;
    Ref<SceneObject> MusicToggleOff;
    // Active while music plays.
    Ref<SceneObject> bgMusic;
    // Clip names in the engine's mixer.
    std::string clickClip = "click";
    std::string wheatClip = "crop_cut";
    std::string pickUpClip = "pick_up";
    std::string cashClip = "cash";
    // The tractor hitting an obstacle, a second of the hold-to-park countdown, and the short
    // stings of a completed and a failed level.
    std::string knockClip = "knock";
    std::string tickClip = "park_tick";
    std::string completeClip = "level_complete";
    std::string failClip = "level_failed";
    // The source on this object, found when the manager first runs; until then plays are silent.
    Ref<AudioSource> audioSource;

    static void Describe(TypeBuilder<AudioManager>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

public:
    // One-shots on top of whatever plays; overlapping calls all sound.
    void PlayClickSound();
    void PlayWheatSound();
    void PlayPickUpSound();
    void PlayCashSound();
    void PlayKnockSound();
    void PlayTickSound();
    void PlayCompleteSound();
    void PlayFailSound();
    // Shows the stored music state; a stored value other than 0 and 1 changes nothing.
    void SettingUI();
    void MusicButtonClicked();

private:
    void PlayOneShot(const std::string& clip);
};

}  // namespace furrow
