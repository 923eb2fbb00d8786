#pragma once

#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class ControlBindingRow;
class SceneObject;
class TextLabel;

// The Controls page of the settings screen: its binding rows and the "press a key" prompt they
// open. A press on a row's key (or controller) button shows `promptPanel`, which covers the page;
// the next key (or controller control) pressed is bound to that slot and stored, and the prompt
// closes. A key that another action has, or one kept for the menus, is refused: `messageText` says
// why, the old binding stays and the prompt waits for another key. Esc and a controller's B reach
// the prompt's cancel button (a "Back" shortcut on it), which calls CancelPrompt. Hiding the page
// cancels the prompt too. `promptPanel` lies over the whole settings screen, so that nothing else
// takes a key or a touch while it waits.
class ControlsPage : public Component {
public:
    static inline Ref<ControlsPage> instance;

    std::vector<Ref<ControlBindingRow>> bindingRows;
    Ref<SceneObject> promptPanel;
    Ref<TextLabel> promptText;
    Ref<TextLabel> messageText;

    static void Describe(TypeBuilder<ControlsPage>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

public:
    // Opens the prompt for key slot 0 or 1 of the row, or for its controller control
    // (ControlBindingRow::kPadSlot).
    void Listen(ControlBindingRow& row, int slot);
    void CancelPrompt();
    // Takes the device's tilt now as straight ahead: "hold the device as you like and press".
    void RecentreTilt();
    bool IsListening() const { return listening_.has_value(); }
    // Shows the live bindings in every row (after a reset, say).
    void ShowBindings();

private:
    struct Listening {
        Ref<ControlBindingRow> row;
        int slot = 0;
    };
    void Offer(const Listening& listening);

    std::optional<Listening> listening_;
};

}  // namespace furrow
