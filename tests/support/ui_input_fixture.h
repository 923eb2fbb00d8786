#pragma once

#include <map>
#include <string>

#include "platform/input/input_state.h"
#include "platform/ui/ui_input_system.h"
#include "support/ui_fixture.h"

namespace furrow::test {

// A UiFixture whose controls the player reaches with keys, controller buttons and taps, one frame
// of 1/60 s each, on a 1280 x 720 window.
class UiInputFixture : public UiFixture {
protected:
    UiInputFixture()
        : input(engine.AddSystem<InputState>()), ui(engine.AddSystem<UiInputSystem>(engine, input)) {}

    void Frame() { engine.Tick(1.0 / 60); }
    // Goes down, stays for a frame and comes up again.
    void Tap(Key key) {
        input.SetKey(key, true);
        Frame();
        input.SetKey(key, false);
    }
    void Tap(GamepadButton button) {
        input.SetButton(button, true);
        Frame();
        input.SetButton(button, false);
    }
    void ShiftTab() {
        input.SetKey(Key::Shift, true);
        Tap(Key::Tab);
        input.SetKey(Key::Shift, false);
    }
    // A finger down and up at once, at window pixels.
    void TapScreen(Vec2 position) {
        input.TouchDown(1, position);
        input.TouchUp(1);
        Frame();
    }
    // Counts the presses of a button.
    int& Presses(Button& button) {
        int& count = presses_[button.Object().Path()];
        button.onClick.AddListener(button, [&count] { ++count; });
        return count;
    }
    // The name of the focused control's object, "" when nothing is focused.
    std::string FocusedName() const {
        const Selectable* focused = ui.Focused();
        return focused != nullptr ? focused->Object().Name() : std::string();
    }

    InputState& input;
    UiInputSystem& ui;

private:
    std::map<std::string, int> presses_;
};

}  // namespace furrow::test
