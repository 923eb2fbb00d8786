#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scenes/scene_load_handle.h"
#include "platform/type_builder.h"

namespace furrow {

class Slider;
class TextLabel;

// A loading screen for a scene given by its position in the build: from its first frame it loads
// that scene in the background, shows the raw progress on its bar (range 0 to 1) and progress ×
// 100 as a number, and lets the scene in once progress reaches 0.9.
//
// A `sceneNo` outside the build, or a scene that does not load, is logged once with this
// component's path; the text then reads "Loading failed" and the screen stops following the load.
class Loading : public Component {
public:
    // The running load; set in the first frame.
    SceneLoadHandle asyncOp;
    Ref<Slider> progress;
    Ref<TextLabel> loadingText;
    // Position in assets/scenes/build.json.
    int sceneNo = 0;

    static void Describe(TypeBuilder<Loading>& type);

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace furrow
