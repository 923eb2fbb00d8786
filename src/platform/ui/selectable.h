#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// A control the player presses (Button, Toggle). Touches reach the top-most selectable under the
// finger; a selectable that is not interactable still covers what lies below it.
class Selectable : public Component {
public:
    bool interactable = true;

    static void Describe(TypeBuilder<Selectable>& type);

    // Live and interactable.
    bool CanPress() const { return interactable && IsLive(); }
    // Acts as one press of the player; returns false (and does nothing) when it cannot be pressed.
    virtual bool Press() = 0;
};

}  // namespace furrow
