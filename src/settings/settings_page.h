#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// One page of the settings screen. Its rows are the active children of `content`, laid out in
// scene order from the top, left to right: a row keeps its own height and width (0 wide for the
// full width), and a row that does not fit beside the one before it starts a new line. `content`
// is the scroll view's content when the page scrolls, and grows to hold every row. A row is a
// prefab (settingsSliderRow, settingsToggleRow, settingsChoiceRow, settingsButtonRow) or any
// object with a UiRect.
class SettingsPage : public Component {
public:
    Ref<SceneObject> content;
    // Canvas units between rows, across and down.
    float rowGap = 8;

    static void Describe(TypeBuilder<SettingsPage>& type);

protected:
    void OnEnable() override;

public:
    void LayOutRows();
};

}  // namespace furrow
