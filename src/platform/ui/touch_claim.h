#pragma once

#include <optional>

namespace furrow {

class InputState;
class SceneObject;
struct Touch;

// The one finger that holds an on-screen control. A finger is claimed in the frame it goes down on
// the control (the control or one of its children is the top-most UI under it, so a panel above
// covers the control) and kept wherever it moves until it lifts. Other fingers are left to other
// controls: that is what lets a wheel and a pedal be held at once.
class TouchClaim {
public:
    // The claimed finger this frame, or nullptr when none holds `area`.
    const Touch* Update(const SceneObject& area, const InputState& input);
    void Release() { id_.reset(); }
    bool Held() const { return id_.has_value(); }

private:
    static bool Reaches(const SceneObject& area, const Touch& touch, const InputState& input);

    std::optional<int> id_;
};

}  // namespace furrow
