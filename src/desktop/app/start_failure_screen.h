#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scenes/scene_error.h"
#include "platform/type_builder.h"

namespace furrow {

class Engine;
class StringTable;
class TextLabel;

// What the window shows when the scene the game starts with cannot load (a damaged scene file):
// the scene's errors, and a button that opens the home menu instead, unless the home menu is the
// scene that failed. Built from UI controls in the empty scene that the failed load left.
class StartFailureScreen : public Component {
public:
    static constexpr const char* kHomeScene = "HomeScene";

    static void Describe(TypeBuilder<StartFailureScreen>& type);

    // Puts the screen into the engine's scene for the failed `scene`.
    static StartFailureScreen& Show(Engine& engine, const std::string& scene, const SceneErrors& errors);

    // Loads the home menu; when that fails too, the screen says so and stays.
    void HomeMenuButton();

private:
    static std::string Message(const std::string& scene, const SceneErrors& errors,
                               const StringTable& strings);

    Ref<TextLabel> message_;
};

}  // namespace furrow
