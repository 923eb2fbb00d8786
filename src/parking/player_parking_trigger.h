#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Image;
class SceneObject;

// The tractor's side of a parking level, on the tractor's object (tagged "Player", with its body
// and colliders). Entering a "ParkPoint" volume shows the hold indicator, whose ParkingFiller then
// counts the hold down; leaving it cancels the hold. Every new touch of a "Failed" obstacle costs a
// life through the parking controller.
class PlayerParkingTrigger : public Component {
public:
    static inline Ref<PlayerParkingTrigger> instance;

    // A filled image, hidden in the scene; its object holds the ParkingFiller.
    Ref<Image> ParkingImage;
    bool isParking = false;
    // Shown for 1.5 s after a hit.
    Ref<SceneObject> hitEmoji;
    // At least 7 entries; one of the first 7 shows when the hold completes.
    std::vector<Ref<SceneObject>> WinEmojis;
    Ref<SceneObject> finishParticles;
    // A copy is spawned at the tractor at every hit; the copies live with the scene.
    Ref<SceneObject> hitVFX;

    static void Describe(TypeBuilder<PlayerParkingTrigger>& type);

protected:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnContactEnter(Collider& other) override;

public:
    void OFFEmoji();
};

}  // namespace furrow
