#pragma once

#include <SDL.h>

#include "desktop/replay/free_camera.h"
#include "desktop/replay/replay_bar.h"
#include "platform/math_types.h"
#include "play/replay_file.h"

namespace furrow {

class Engine;

// What the window's loop must do after an event the viewer has seen.
enum class ViewerRequest { None, Quit };

// Watching a replay in the window: the level plays from its tape at the recorded frame lengths,
// paused or at 0.5x, 1x, 2x or 4x, with a bar to steer it and a free camera; the replay ends with
// the level's own ending (its completion panel). The player's input never reaches the level: the
// viewer takes the mouse and keys itself. Space pauses, 1 to 4 choose the speed, R restarts, C
// switches the free camera, Esc quits. The engine must run on a scratch data folder: a replay
// pays and unlocks as its run did.
class ReplayViewer {
public:
    ReplayViewer(Engine& engine, ReplayFile replay);

    // Sets the recorded settings, loads the level and starts its tape.
    void Start();
    // An input event of the window; window events (focus, size, quit) are not the viewer's.
    bool TakesEvent(const SDL_Event& event) const;
    ViewerRequest Handle(const SDL_Event& event, Vec2 pixelScale, Vec2 screenSize);
    // The window went to the background or came back: the replay holds meanwhile.
    void SetWindowAway(bool away) { away_ = away; }
    // Plays the frames that fall into `realSeconds` at the chosen speed.
    void Advance(double realSeconds);

private:
    void Act(ReplayBar::Action action);
    void Restart();

    Engine& engine_;
    ReplayFile replay_;
    ReplayBar bar_;
    FreeCamera camera_;
    float speed_ = 1;
    bool paused_ = false;
    bool away_ = false;
    bool restartWanted_ = false;
    // Real seconds of replay the viewer owes the level; negative while the last frame played ran ahead.
    double owed_ = 0;
};

}  // namespace furrow
