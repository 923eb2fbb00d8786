#pragma once

#include <optional>

#include "platform/engine_system.h"

namespace furrow {

// How the player wants the game shown, set by the game's settings and read by the parts of the
// engine they change: the canvases (UI scale), the follow cameras (distance, height, top view),
// the on-screen controls (high contrast) and the window (frame cap, 3D resolution, fullscreen). Plain values; the
// readers take them every frame, so a change shows in the next one.
class DisplaySettings : public EngineSystem {
public:
    // Multiplies every canvas's scale, 0.8 .. 1.5 (canvases keep the size their layout needs).
    float uiScale = 1;
    // The on-screen driving controls and the hold ring in their strong colours.
    bool highContrast = false;
    // Multiply the follow cameras' distance behind and height above their target.
    float cameraDistanceScale = 1;
    float cameraHeightScale = 1;
    // Follow cameras that allow it look straight down on their target (parking).
    bool topView = false;
    // Frames per second at most; 0 for no cap; nullopt for the display's rate.
    std::optional<int> fpsCap;
    // The 3D view's resolution in percent of the window's per side, 25 .. 100; nullopt for what
    // suits the renderer.
    std::optional<int> renderScalePercent;
    // The window follows a change of either (the command line's --fps-cap and --fullscreen win).
    bool fullscreen = false;
};

}  // namespace furrow
