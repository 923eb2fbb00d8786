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
// counts the hold down; leaving it cancels the hold. A touch of a "Failed" obstacle costs a life
// through the parking controller: once per obstacle until the tractor has left it, however many of
// the tractor's colliders touch it or how often the contact flickers while it rests against it.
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
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnContactEnter(Collider& other) override;
    void OnContactExit(Collider& other) override;

public:
    void OFFEmoji();

private:
    struct Touch {
        Ref<SceneObject> obstacle;
        int pairs = 0;
        // Fixed steps since the last pair parted.
        int stepsApart = 0;
    };
    // The obstacles in touch, with the number of collider pairs touching each; one whose pairs
    // all parted stays a few steps, so that a contact that flickers is still the same touch.
    std::vector<Touch> touching_;
};

}  // namespace furrow
