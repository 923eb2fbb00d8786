#pragma once

namespace furrow {

class Scene;

// What the window shows while the first scene named on the command line is still being built in
// the background: the game's name on the splash's evening colours, so that the first frame is a
// whole picture at once rather than a blank window. Its objects belong to the empty scene before
// the first load, so the loader clears them away as the scene comes in.
class StartupCard {
public:
    static void Build(Scene& scene);
};

}  // namespace furrow
