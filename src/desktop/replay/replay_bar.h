#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math_types.h"
#include "platform/ref.h"

namespace furrow {

class Scene;
class SceneObject;
class TextLabel;

// The strip along the bottom of a replay being watched: pause and play, the four speeds, restart,
// the free camera, and how far the replay has played. Its buttons are pressed by the viewer's own
// clicks (the level gets none of the player's input while it replays). Symbols the UI font holds
// only: nothing to translate.
class ReplayBar {
public:
    enum class Action { TogglePause, Slowest, Normal, Fast, Fastest, Restart, FreeCamera };
    static constexpr float kSpeeds[] = {0.5f, 1, 2, 4};
    // Above the game's canvases and the ad overlay.
    static constexpr int kSortOrder = 980;

    // Builds the bar in `scene` (a new level needs a new one); `act` hears its buttons.
    void Build(Scene& scene, std::function<void(Action)> act);
    // Takes the bar out of `scene` again.
    void Remove(Scene& scene);
    // Presses the bar's button under `point` (window pixels); false when the bar is not there.
    bool Click(Scene& scene, Vec2 point, Vec2 screenSize);
    // Whether the bar is under `point`.
    bool Covers(Scene& scene, Vec2 point, Vec2 screenSize) const;
    // Shows the state: paused or playing, the speed chosen, the free camera, and the share played.
    void Show(bool paused, float speed, bool freeCamera, float playedShare, bool playedOut);

private:
    struct BarButton {
        Action action;
        Ref<SceneObject> object;
    };

    void AddButton(SceneObject& bar, Action action, const std::string& symbol, float x, float width);

    std::function<void(Action)> act_;
    Ref<SceneObject> root_;
    std::vector<BarButton> buttons_;
    Ref<TextLabel> pauseLabel_;
    Ref<TextLabel> progressLabel_;
    Ref<SceneObject> progressFill_;
};

}  // namespace furrow
