/*
 * Puts an extra camera into a scene and flies it from the keyboard. Build creates it switched off,
 * Toggle switches it on in the pose of the camera that was drawing, and Fly turns and moves it by
 * elapsed time. The heading is kept in yaw_ and pitch_ and the rotation is rebuilt from them, so
 * no roll can build up. Before Build and after Remove there is no object, and Toggle and Fly do
 * nothing.
 */
#include "desktop/replay/free_camera.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace furrow {

namespace {

// Above every camera of the game's scenes.
constexpr float kDepth = 1000;

// Takes at most one camera from each active root and keeps the deepest live one; the strict
// comparison lets the earlier root win a tie.
const Camera* DrawnCamera(const Scene& scene, const SceneObject* except) {
    const Camera* drawn = nullptr;
    for (int i = 0; i < scene.RootCount(); ++i) {
        SceneObject& root = scene.Root(i);
        if (&root == except || !root.ActiveInHierarchy()) {
            continue;
        }
        if (const Camera* camera = root.GetComponentInChildren<Camera>();
            camera != nullptr && camera->IsLive() && (drawn == nullptr || camera->depth > drawn->depth)) {
            drawn = camera;
        }
    }
    return drawn;
}

}  // namespace

void FreeCamera::Remove(Scene& scene) {
    if (SceneObject* camera = camera_.Get()) {
        scene.Destroy(*camera);
    }
    camera_ = Ref<SceneObject>();
}

void FreeCamera::Build(Scene& scene) {
    SceneObject& object = scene.CreateObject("ReplayFreeCamera");
    object.AddComponent<Camera>().depth = kDepth;
    object.SetActive(false);
    camera_ = object;
}

void FreeCamera::Toggle(Scene& scene) {
    SceneObject* camera = camera_.Get();
    if (camera == nullptr) {
        return;
    }
    if (camera->ActiveSelf()) {
        camera->SetActive(false);
        return;
    }
    // With no other camera drawing, the last position and angles stay as they were.
    if (const Camera* drawn = DrawnCamera(scene, camera)) {
        const SceneObject& view = drawn->Object();
        camera->SetPosition(view.Position());
        const Vec3 forward = view.Forward();
        // An unturned camera looks along -z, hence the minus signs: forward (-1, 0, 0) gives a yaw
        // of 90 degrees, a turn to the left.
        yaw_ = std::atan2(-forward.x, -forward.z);
        // Rounding can push forward.y just past 1, where asin would give NaN.
        pitch_ = std::asin(std::clamp(forward.y, -1.0f, 1.0f));
    }
    // Tilt is applied first and the turn about the upright axis second, which keeps the horizon
    // level.
    camera->SetRotation(glm::angleAxis(yaw_, Vec3(0, 1, 0)) * glm::angleAxis(pitch_, Vec3(1, 0, 0)));
    camera->SetActive(true);
}

bool FreeCamera::IsOn() const {
    const SceneObject* camera = camera_.Get();
    return camera != nullptr && camera->ActiveSelf();
}

void FreeCamera::Fly(double seconds) {
    SceneObject* camera = camera_.Get();
    if (camera == nullptr || !camera->ActiveSelf()) {
        return;
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const auto axis = [keys](SDL_Scancode negative, SDL_Scancode positive) {
        // Opposite keys held together cancel to 0.
        return static_cast<float>(keys[positive] - keys[negative]);
    };
    const float step = static_cast<float>(seconds);
    yaw_ -= glm::radians(kTurnRate) * step * axis(SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT);
    // Stops short of straight up or down; a steeper pose taken over by Toggle is pulled back to 85
    // degrees here.
    pitch_ = std::clamp(pitch_ + glm::radians(kTurnRate) * step * axis(SDL_SCANCODE_DOWN, SDL_SCANCODE_UP),
                        glm::radians(-85.0f), glm::radians(85.0f));
    const Quat rotation = glm::angleAxis(yaw_, Vec3(0, 1, 0)) * glm::angleAxis(pitch_, Vec3(1, 0, 0));
    const bool fast = keys[SDL_SCANCODE_LSHIFT] != 0 || keys[SDL_SCANCODE_RSHIFT] != 0;
    // The move is in the camera's own axes, so W follows the tilt as well as the turn.
    const Vec3 move =
        rotation * Vec3(axis(SDL_SCANCODE_A, SDL_SCANCODE_D), axis(SDL_SCANCODE_Q, SDL_SCANCODE_E),
                        axis(SDL_SCANCODE_W, SDL_SCANCODE_S));
    camera->SetRotation(rotation);
    camera->SetPosition(camera->Position() + move * (fast ? kFastSpeed : kSpeed) * step);
}

}  // namespace furrow
