#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "play/pose_track.h"

namespace furrow {

class Camera;
class Scene;
class SceneObject;

// The player's best run of a level shown in a later run of it: a translucent copy of the tractor
// that run drove, where it was as many physics steps into that run's play as this run is now
// (RunRecorder::PlaySteps), between the recorded poses interpolated. It is drawn and nothing else:
// no collider, no trigger, no body, nothing the level or the physics sees, so a run plays the same
// with it or without it. Hidden while that run had no tractor in play, after that run ended, once
// this run has ended, and when the camera would sit inside it.
class GhostTractor : public Component {
public:
    static constexpr float kOpacity = 0.4f;
    // Metres between the camera and the ghost's origin below which it hides.
    static constexpr float kCameraClearance = 3.5f;

    static void Describe(TypeBuilder<GhostTractor>& type);

    // A ghost that follows `track`, added at the top of `scene`.
    static GhostTractor& Spawn(Scene& scene, PoseTrack track);

    // Whether the ghost is drawn this frame.
    bool Showing() const;

protected:
    void OnFrame() override;

private:
    // The visible parts of the scene object at `path` (its MeshRenderers, on the children that are
    // switched on), copied translucent under the ghost; nothing when the path names none.
    void Build(const std::string& path);
    // The live camera that is drawn (the deepest), or nullptr.
    const Camera* DrawnCamera();

    PoseTrack track_;
    std::string built_;
    Ref<SceneObject> body_;
    std::vector<Ref<Camera>> cameras_;
    bool camerasFound_ = false;
};

}  // namespace furrow
