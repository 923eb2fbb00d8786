/*
 * Replays a recorded pose track as a see-through copy of a model already in the scene. Each frame
 * the recorder's step count selects a pose; the pose names the model to copy and places the
 * ghost's own object, while a child called "body" holds the copied meshes. Showing and hiding
 * switches only that child, so the object that runs the frame code stays as it is.
 */
#include "play/ghost_tractor.h"

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "play/run_recorder.h"

namespace furrow {

namespace {

// Copies scale, meshes and materials down the tree and no other components, so the copy brings no
// physics or behaviour along. The top object's position and rotation are left out because the
// ghost's pose supplies them.
void CopyVisible(SceneObject& from, SceneObject& to) {
    to.SetLocalScale(from.LocalScale());
    for (int i = 0; i < from.ComponentCount(); ++i) {
        auto* renderer = dynamic_cast<MeshRenderer*>(&from.ComponentAt(i));
        if (renderer == nullptr) {
            continue;
        }
        auto& copy = to.AddComponent<MeshRenderer>();
        copy.mesh = renderer->mesh;
        // The materials in use, paint set and all.
        copy.SetMaterials(renderer->Materials());
        copy.opacity = GhostTractor::kOpacity;
    }
    for (int i = 0; i < from.ChildCount(); ++i) {
        SceneObject& child = from.Child(i);
        // Parts inactive at this moment are left out with everything below them; the copy does not
        // follow later changes.
        if (!child.ActiveSelf()) {
            continue;
        }
        SceneObject& part = to.CreateChild(child.Name());
        part.SetLocalPosition(child.LocalPosition());
        part.SetLocalRotation(child.LocalRotation());
        CopyVisible(child, part);
    }
}

// Inactive objects are searched too, since DrawnCamera checks activity anew on each call.
void FindCameras(SceneObject& object, std::vector<Ref<Camera>>& found) {
    if (Camera* camera = object.GetComponent<Camera>()) {
        found.emplace_back(*camera);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        FindCameras(object.Child(i), found);
    }
}

}  // namespace

void GhostTractor::Describe(TypeBuilder<GhostTractor>&) {}

GhostTractor& GhostTractor::Spawn(Scene& scene, PoseTrack track) {
    SceneObject& object = scene.CreateObject("TractorGhost");
    auto& ghost = object.AddComponent<GhostTractor>();
    ghost.track_ = std::move(track);
    return ghost;
}

bool GhostTractor::Showing() const {
    const SceneObject* body = body_.Get();
    return body != nullptr && body->ActiveInHierarchy();
}

void GhostTractor::OnFrame() {
    const RunRecorder* recorder = GetEngine().FindSystem<RunRecorder>();
    std::optional<PoseTrack::Pose> pose;
    if (recorder != nullptr && recorder->InRun()) {
        // Outside a run `pose` stays empty, which hides the ghost below.
        pose = track_.At(static_cast<double>(recorder->PlaySteps()));
    }
    if (pose && *pose->model != built_) {
        Build(*pose->model);
    }
    // Build may have found no model, so a pose alone is not enough to show anything.
    bool show = pose.has_value() && body_.Get() != nullptr;
    if (show) {
        Object().SetPosition(pose->position);
        Object().SetRotation(pose->rotation);
        if (const Camera* camera = DrawnCamera()) {
            // Hides the ghost while the camera is nearer than kCameraClearance; with no drawn
            // camera it stays visible.
            show = glm::distance(camera->Object().Position(), pose->position) >= kCameraClearance;
        }
    }
    if (SceneObject* body = body_.Get(); body != nullptr && body->ActiveSelf() != show) {
        body->SetActive(show);
    }
}

void GhostTractor::Build(const std::string& path) {
    // Noted before the lookup, so a path that finds nothing is not searched again every frame,
    // only after the track names another model.
    built_ = path;
    if (SceneObject* old = body_.Get()) {
        Object().GetScene()->Destroy(*old);
    }
    // Cleared before the early return, so a failed lookup leaves no body instead of the old model.
    body_ = Ref<SceneObject>();
    SceneObject* model = Object().GetScene()->Find(path);
    if (model == nullptr) {
        return;
    }
    SceneObject& body = Object().CreateChild("body");
    CopyVisible(*model, body);
    body_ = body;
}

// The scene is searched once, on the first call; cameras added later are not considered. Among the
// live, active ones the greatest depth wins, and on a tie the first found stays: depths 0, 1, 1
// give the second.
const Camera* GhostTractor::DrawnCamera() {
    if (!camerasFound_) {
        camerasFound_ = true;
        const Scene& scene = *Object().GetScene();
        for (int i = 0; i < scene.RootCount(); ++i) {
            FindCameras(scene.Root(i), cameras_);
        }
    }
    const Camera* drawn = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        const Camera* camera = ref.Get();
        if (camera != nullptr && camera->IsLive() && camera->Object().ActiveInHierarchy() &&
            (drawn == nullptr || camera->depth > drawn->depth)) {
            drawn = camera;
        }
    }
    return drawn;
}

}  // namespace furrow
