#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

// What the player (or a script) asked for on the command line.
struct LaunchOptions {
    // The saved-data folder; empty: the player's usual one.
    std::string dataDir;
    // The scene to open; empty: the first one.
    std::string scene;
    // The level the scene starts at, 1 .. 20: LevelParkingManager::levelNumber with the scene
    // ParkingMode, LevelManager::levelNumber otherwise.
    std::optional<int> level;
    bool fullscreen = false;
    // No window and no audio device; the engine runs on a simulated 60 Hz clock as fast as it can.
    bool headless = false;
    // Quit cleanly after this many frames.
    std::optional<std::int64_t> frames;
    // The 3D view's resolution as a share of the window's per side, 25 .. 100; nullopt: the stored
    // setting, else what suits the renderer (see FrameRenderer::ChooseRenderScalePercent).
    std::optional<int> renderScalePercent;
    // Frames per second at most, kMinFpsCap .. kMaxFpsCap; 0: "off", no cap and no vsync; nullopt:
    // the stored setting, else the display's refresh rate (see FramePacer).
    std::optional<int> fpsCap;
    static constexpr int kMinFpsCap = 10;
    static constexpr int kMaxFpsCap = 1000;
    // The language of the texts (assets/strings/<language>.json); empty: the system's, else English.
    std::string language;
    // PNG of the last frame drawn, written when the game quits.
    std::string screenshot;
    // Seeds every random choice of the run, so that two runs with the same seed play alike.
    std::optional<std::uint32_t> seed;
    // A scenario script to play headless instead of the game (docs/scenarios.md).
    std::string script;
    // A replay file to watch in the window, or with --headless to check: exit 0 when it ends as
    // recorded, 1 otherwise.
    std::string replay;
    // Play every level headless with the autopilot, check each run's replay and print the table.
    bool levelReport = false;
    // "--ads-fill=rewarded:0" and the like, for the local ad network's settings.
    std::vector<std::string> adArguments;
    bool showHelp = false;
    bool showVersion = false;
};

}  // namespace furrow
