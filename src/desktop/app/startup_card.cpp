/*
 * Adds one canvas object to the scene and hangs a background and two labels from it as children.
 * FillParent stretches these children over the whole canvas, so the labels are set apart just by
 * the vertical offset that AddLabel passes on. The words come from the engine's string table.
 */
#include "desktop/app/startup_card.h"

#include <string>

#include "desktop/app/desktop_texts.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

namespace {

// The whole canvas, moved down by `offset` canvas units.
UiRect& FillParent(SceneObject& object, float offsetY = 0) {
    auto& rect = object.AddComponent<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // With the anchors on opposite corners, zero means no size beyond the parent's, not an empty
    // rectangle.
    rect.size = {0, 0};
    rect.offset = {0, offsetY};
    return rect;
}

void AddLabel(SceneObject& canvas, const std::string& name, const std::string& text, float fontSize,
              Color color, float offsetY) {
    SceneObject& label = canvas.CreateChild(name);
    FillParent(label, offsetY);
    auto& caption = label.AddComponent<TextLabel>();
    caption.text = text;
    caption.fontSize = fontSize;
    caption.color = color;
}

}  // namespace

void StartupCard::Build(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("StartupCard");
    canvas.AddComponent<Canvas>();
    SceneObject& background = canvas.CreateChild("background");
    FillParent(background);
    auto& image = background.AddComponent<Image>();
    image.color = {0.976f, 0.784f, 0.455f, 1};
    image.sprite = "square";
    image.raycastTarget = false;
    const StringTable& strings = scene.GetEngine().Strings();
    AddLabel(canvas, "title", strings.Text(DesktopTexts::startupTitle), 120, {0.231f, 0.141f, 0.078f, 1},
             -40);
    AddLabel(canvas, "loading", strings.Text(DesktopTexts::startupLoading), 36, {0.416f, 0.251f, 0.141f, 1},
             70);
}

}  // namespace furrow
