#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

class AudioSource;
class DemoHarvester;
class Image;
class Slider;
class TextLabel;
class Toggle;

// The demo's heads-up display: the cut crops on a bar and in cash, the fuel ring running down,
// pause and resume (their buttons also take Esc and a controller's Start and B), a horn, and a music switch.
class DemoHud : public Component {
public:
    Ref<DemoHarvester> harvester;
    Ref<Slider> progressBar;
    Ref<TextLabel> progressText;
    Ref<TextLabel> cashText;
    Ref<Image> fuelRing;
    Ref<SceneObject> pausePanel;
    Ref<AudioSource> music;
    Ref<Toggle> musicToggle;
    // Cash for each crop cut.
    int cropPrice = 25;
    // Seconds of driving on a full tank.
    float tankSeconds = 60;

    static void Describe(TypeBuilder<DemoHud>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

public:
    void PauseButton();
    void ResumeButton();
    void HornButton();

private:
    int shownCut_ = -1;
};

}  // namespace furrow
