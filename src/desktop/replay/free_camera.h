#pragma once

#include "platform/math_types.h"
#include "platform/ref.h"

namespace furrow {

class Scene;
class SceneObject;

// A camera of the replay viewer's own, flown with the keyboard over a level that plays itself:
// W/S forward and back, A/D sideways, Q/E down and up, the arrow keys turn and tilt it; Shift
// flies faster. It starts where the game's view is and draws over it while on. It moves in real
// time, paused replay or not, and touches nothing of the level.
class FreeCamera {
public:
    // Metres per second, and degrees per second of turning.
    static constexpr float kSpeed = 12;
    static constexpr float kFastSpeed = 40;
    static constexpr float kTurnRate = 90;

    // Puts the camera in `scene` (a new level needs a new one), off.
    void Build(Scene& scene);
    // Takes the camera out of `scene` again.
    void Remove(Scene& scene);
    // On: it takes the pose of the camera the game draws from.
    void Toggle(Scene& scene);
    bool IsOn() const;
    // Flies with the keys held now, for `seconds` of real time.
    void Fly(double seconds);

private:
    Ref<SceneObject> camera_;
    float yaw_ = 0;
    float pitch_ = 0;
};

}  // namespace furrow
