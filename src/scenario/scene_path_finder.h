#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class Scene;
class SceneObject;

// What a path names in a scene: the object, or why there is none.
struct PathMatch {
    SceneObject* object = nullptr;
    // Empty when `object` is set: "no object at Canvas/pausePanel/ResumButton; closest:
    // Canvas/pausePanel/ResumeButton", or "**/RestartButton matches 2 objects: ...".
    std::string error;
    explicit operator bool() const { return object != nullptr; }
};

// Resolves the paths that scripts and scene tests use. "Canvas/pausePanel/ResumeButton" walks names
// from the top of the scene; "**/pausePanel/ResumeButton" starts at the unique object named
// "pausePanel" anywhere. Inactive objects count: a hidden panel can still be named. Two objects
// that the path names alike make it ambiguous, and the error lists them; a path that names nothing
// gets the closest existing path as a hint.
class ScenePathFinder {
public:
    static PathMatch Resolve(const Scene& scene, std::string_view path);
    // Every object of the scene by its full path, parents before children.
    static std::vector<std::string> AllPaths(const Scene& scene);
    // The existing path that reads most like `path` ("" in an empty scene). For "**/" paths only
    // the same number of trailing names is compared.
    static std::string Closest(const Scene& scene, std::string_view path);
};

}  // namespace furrow
