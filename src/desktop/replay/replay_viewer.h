#pragma once

#include <SDL.h>

#include <optional>

#include "desktop/replay/free_camera.h"
#include "desktop/replay/replay_bar.h"
#include "platform/math_types.h"
#include "platform/replay/replay_pace.h"
#include "play/replay_file.h"

namespace furrow {

class Engine;
class ReplayWatch;

// What the window's loop must do after an event the viewer has seen.
enum class ViewerRequest { None, Quit };

// Watching a replay in the window: the level plays from its tape at the recorded frame lengths,
// paused or at 0.5x, 1x, 2x or 4x, with a bar to steer it and a free camera; the replay ends with
// the level's own ending (its completion panel). The player's input never reaches the level while
// its tape plays: the viewer takes the mouse and keys itself. Space pauses, 1 to 4 choose the
// speed, R restarts, C switches the free camera, Esc quits (a file) or skips to the end (a watch).
//
// Two kinds: `--replay FILE`, on an engine whose data folder is a scratch one (a replay pays and
// unlocks as its run did); and the completion panel's "Watch replay" (ReplayWatch), which holds the
// player's progress back itself. Once a watch's tape is played out the player's input goes to the
// game again, so that the completion panel's buttons work as ever; only the bar keeps its clicks.
class ReplayViewer {
public:
    ReplayViewer(Engine& engine, ReplayFile replay);
    ReplayViewer(Engine& engine, ReplayWatch& watch);
    // A watch's bar and camera leave the scene with the viewer.
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // Sets the recorded settings, loads the level and starts its tape.
    void Start();
    // An input event the viewer takes rather than the game; window events (focus, size, quit) are
    // never the viewer's.
    bool TakesEvent(const SDL_Event& event, Vec2 pixelScale, Vec2 screenSize) const;
    ViewerRequest Handle(const SDL_Event& event, Vec2 pixelScale, Vec2 screenSize);
    // The window went to the background or came back: the replay holds meanwhile.
    void SetWindowAway(bool away) { away_ = away; }
    // Plays the frames that fall into `realSeconds` at the chosen speed.
    void Advance(double realSeconds);
    // A watch that ended: the player left the replay's completion panel.
    bool Over() const;

private:
    void Act(ReplayBar::Action action);
    bool TapePlaying() const;

    Engine& engine_;
    std::optional<ReplayFile> replay_;
    ReplayWatch* watch_ = nullptr;
    ReplayPace pace_;
    ReplayBar bar_;
    FreeCamera camera_;
    float speed_ = 1;
    bool paused_ = false;
    bool away_ = false;
    bool restartWanted_ = false;
};

}  // namespace furrow
