/*
 * Enters the engine's own component classes into the TypeRegistry it is handed, one Add call for
 * each class, and keeps no state itself. The type goes in as a template argument and nothing else
 * is passed, so an entry here consists of the class's include and its Add line. The header only
 * forward-declares TypeRegistry, which spares its callers the long list of component includes
 * needed here.
 */
#include "platform/platform_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera_rig.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/services/house_ad.h"
#include "platform/tween/tween_animation.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hide_after.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/slider_drag.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/character_mover.h"
#include "platform/vehicle/controls/drive_button.h"
#include "platform/vehicle/controls/joystick.h"
#include "platform/vehicle/controls/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

// A new component type needs both an include above and a line here; with the include alone the
// code still compiles, but this function does not add the type.
void RegisterPlatformTypes(TypeRegistry& registry) {
    // One line per engine component type, grouped by folder.
    registry.Add<AudioListener>();
    registry.Add<AudioSource>();

    // render/
    registry.Add<Camera>();
    registry.Add<Light>();
    registry.Add<MeshRenderer>();
    registry.Add<ParticleEffect>();

    // tween/
    registry.Add<TweenAnimation>();

    // ui/
    registry.Add<Canvas>();
    registry.Add<UiRect>();
    registry.Add<TextLabel>();
    registry.Add<Image>();
    registry.Add<Slider>();
    registry.Add<Toggle>();
    registry.Add<Button>();
    registry.Add<ScrollView>();
    registry.Add<HideAfter>();
    registry.Add<ButtonShortcut>();
    registry.Add<TouchStick>();
    registry.Add<SliderDrag>();

    // services/
    registry.Add<HouseAd>();

    // physics/, vehicle/, camera/
    registry.Add<BoxCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<GroundCollider>();
    registry.Add<Rigidbody>();
    // VehicleController and CharacterMover come from vehicle/, while CameraRig, the last of this
    // group, is the one type from camera/.
    registry.Add<VehicleController>();
    registry.Add<CharacterMover>();
    registry.Add<CameraRig>();

    // vehicle/controls/
    registry.Add<SteeringWheel>();
    registry.Add<DriveButton>();
    registry.Add<Joystick>();
}

}  // namespace furrow
