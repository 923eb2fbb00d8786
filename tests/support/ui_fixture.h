#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace furrow::test {

// An engine with a 1280 x 720 canvas named "Canvas" and a captured, silent log. Boxes are placed
// by their top-left corner in canvas units, as a scene author reads them off the reference size.
class UiFixture : public ::testing::Test {
protected:
    UiFixture()
        : canvasObject(engine.GetScene().CreateObject("Canvas")),
          canvas(canvasObject.AddComponent<Canvas>()) {
        engine.GetLog().Mute();
        engine.GetLog().StartCapture();
    }

    static SceneObject& Box(SceneObject& parent, std::string name, float x, float y, float width,
                            float height) {
        SceneObject& object = parent.CreateChild(std::move(name));
        UiRect& rect = object.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.size = {width, height};
        rect.offset = {x, y};
        return object;
    }
    // A full-canvas panel with a background image that takes touches, as menus are built.
    static SceneObject& Panel(SceneObject& parent, std::string name) {
        SceneObject& object = parent.CreateChild(std::move(name));
        UiRect& rect = object.AddComponent<UiRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
        object.AddComponent<Image>();
        return object;
    }
    static Button& AddButton(SceneObject& parent, std::string name, float x, float y, float width = 200,
                             float height = 80) {
        SceneObject& object = Box(parent, std::move(name), x, y, width, height);
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }

    Engine engine;
    SceneObject& canvasObject;
    Canvas& canvas;
};

}  // namespace furrow::test
