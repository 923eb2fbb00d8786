#pragma once

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/type_builder.h"

namespace furrow {

// Hides its object a while after it was shown: hints, tutorials and short warnings that have no
// close button of their own. Showing the object again starts the wait anew.
class HideAfter : public Component {
public:
    // Seconds of real time the object stays shown, so that a paused game still clears it.
    float seconds = 4;

    static void Describe(TypeBuilder<HideAfter>& type);

protected:
    void OnEnable() override;

private:
    Routine WaitThenHide(float wait);
};

}  // namespace furrow
