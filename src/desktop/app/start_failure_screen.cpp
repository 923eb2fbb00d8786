/*
 * Builds a full-window message in the engine's scene after a scene has failed to load. Show
 * creates the canvas, the background and the text and, for a scene other than the home scene, a
 * button bound by name to HomeMenuButton. Pressing it tries the home scene, and a failure there
 * rewrites the same label. Both texts come from Message, which puts the string table's own
 * problems before the scene's errors and shortens the list.
 */
#include "desktop/app/start_failure_screen.h"

#include "desktop/app/desktop_texts.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_builder.h"

namespace furrow {

namespace {

// Errors on the screen; the log has all of them.
constexpr std::size_t kShownErrors = 6;

}  // namespace

void StartFailureScreen::Describe(TypeBuilder<StartFailureScreen>& type) {
    // The button's binding in Show spells this name after "StartFailureScreen.", so a rename has
    // to change both strings.
    type.Operation("HomeMenuButton", &StartFailureScreen::HomeMenuButton);
}

StartFailureScreen& StartFailureScreen::Show(Engine& engine, const std::string& scene,
                                             const SceneErrors& errors) {
    engine.Types().Add<StartFailureScreen>();
    SceneObject& root = engine.GetScene().CreateObject("startFailure");
    // Above the start-up card that the window shows while the first scene loads.
    root.AddComponent<Canvas>().sortOrder = 950;
    auto& screen = root.AddComponent<StartFailureScreen>();
    SceneObject& background = UiBuilder::Stretched(root, "background");
    background.AddComponent<Image>().color = Color{0.13f, 0.19f, 0.25f, 1};
    // The label is kept so that HomeMenuButton can replace its text in place.
    screen.message_ =
        UiBuilder::Write(UiBuilder::Pinned(background, "message", {0.5f, 0.5f}, {1100, 460}, {0, -60}),
                         Message(scene, errors, engine.Strings()), 24, Color{0.9f, 0.9f, 0.9f, 1});
    // When the home scene is the one that failed, the button would just repeat the same load, so
    // it is left out.
    if (scene != kHomeScene) {
        SceneObject& button =
            UiBuilder::Pinned(background, "HomeMenuButton", {0.5f, 1}, {0.5f, 0.5f}, {320, 72}, {0, -90});
        button.AddComponent<Image>().color = Color{0.18f, 0.55f, 0.23f, 1};
        button.AddComponent<Button>().AddBinding(root, "StartFailureScreen.HomeMenuButton");
        UiBuilder::Write(UiBuilder::Stretched(button, "label"),
                         engine.Strings().Text(DesktopTexts::startFailureHomeMenu), 32, Color{1, 1, 1, 1});
    }
    return screen;
}

void StartFailureScreen::HomeMenuButton() {
    // The errors listed are those of this second load and take the place of the first scene's.
    if (GetEngine().System<SceneLoader>().LoadScene(kHomeScene).Failed()) {
        message_->text =
            Message(kHomeScene, GetEngine().System<SceneLoader>().LastErrors(), GetEngine().Strings());
    }
}

std::string StartFailureScreen::Message(const std::string& scene, const SceneErrors& errors,
                                        const StringTable& strings) {
    std::string text = strings.Format(DesktopTexts::startFailureCannotLoad, {scene}) + "\n";
    // A text file that could not be read is why every text of the scene is missing: it comes first.
    SceneErrors shown = strings.FileProblems();
    shown.insert(shown.end(), errors.begin(), errors.end());
    // The limit counts file problems and scene errors together. With 2 file problems and 7 errors,
    // both problems and the first 4 errors are listed, and the last line reports 9 - 6 = 3 more.
    for (std::size_t i = 0; i < shown.size() && i < kShownErrors; ++i) {
        text += shown[i].ToString() + "\n";
    }
    if (shown.size() > kShownErrors) {
        text += strings.Format(DesktopTexts::startFailureMoreInLog,
                               {static_cast<int>(shown.size() - kShownErrors)}) +
                "\n";
    }
    return text;
}

}  // namespace furrow
