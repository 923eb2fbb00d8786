/*
 * Assembles a farm scene in code: light, ground, a crop field, a yard, a tractor, a following
 * camera, music and a HUD. DemoFarm::Build collects the top objects in a Roots list, lets the
 * helpers fill them, and hands them to the scene in one step near the end. The order matters where
 * one part reads another: the tractor is placed by the first crop of the harvest row, the camera
 * by the tractor, and the HUD takes the harvester and the music source. Sizes and places in the
 * yard follow from the edge of the field, which follows from the number of crops.
 */
#include "desktop/demo/demo_farm.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "desktop/app/desktop_texts.h"
#include "desktop/demo/demo_chase_camera.h"
#include "desktop/demo/demo_harvester.h"
#include "desktop/demo/demo_hud.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

// Field layout, metres: patches on a square grid centred on the origin.
constexpr float kSpacing = 1.1f;

// The objects at the top of the scene, built detached and brought to life together, so that every
// field is set before any component is created (as a scene file is loaded).
class Roots {
public:
    // The returned reference stays good while more roots are added: a growing vector moves the
    // pointers, not the objects they own.
    SceneObject& Top(std::string name) {
        objects_.push_back(std::make_unique<SceneObject>(std::move(name)));
        return *objects_.back();
    }
    // Hands the roots over in the order they were made. The moved-from pointers are null
    // afterwards, and clearing them leaves nothing to adopt twice.
    void AdoptInto(Scene& scene) {
        for (auto& object : objects_) {
            scene.Adopt(std::move(object));
        }
        objects_.clear();
    }

private:
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

// Shadows are off unless asked for. Part does not ask, which is why the chassis, the barn walls
// and the tree trunks switch theirs on afterwards through GetComponent.
MeshRenderer& Mesh(SceneObject& object, const char* mesh, std::vector<std::string> materials,
                   bool shadow = false) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.materials = std::move(materials);
    renderer.castShadow = shadow;
    return renderer;
}

// Position, scale and rotation are in the parent's frame, so moving or turning the parent carries
// its parts along.
SceneObject& Part(SceneObject& parent, const char* name, const char* mesh, std::vector<std::string> materials,
                  Vec3 position, Vec3 scale, Vec3 euler = {0, 0, 0}) {
    SceneObject& part = parent.CreateChild(name);
    part.SetLocalPosition(position);
    part.SetLocalScale(scale);
    part.SetLocalRotation(QuatFromEulerDegrees(euler));
    Mesh(part, mesh, std::move(materials));
    return part;
}

// The front of the tractor is towards -z: the grille and the front wheels have negative z, the
// rear wheels positive. The distances in the controller and the colliders repeat those of the
// visible parts, so a change to one needs the other.
void BuildTractor(SceneObject& tractor) {
    Part(tractor, "chassis", "box", {"dark_metal"}, {0, 0.75f, -0.1f}, {0.9f, 0.45f, 3.3f})
        .GetComponent<MeshRenderer>()
        ->castShadow = true;
    Part(tractor, "hood", "box", {"tractor_red"}, {0, 1.2f, -0.85f}, {1.0f, 0.75f, 1.75f});
    Part(tractor, "grille", "box", {"dark_metal"}, {0, 1.15f, -1.74f}, {0.8f, 0.55f, 0.05f});
    Part(tractor, "fenders", "box", {"tractor_red"}, {0, 1.3f, 0.75f}, {2.2f, 0.14f, 1.5f});
    Part(tractor, "body", "box", {"tractor_red"}, {0, 1.05f, 0.75f}, {1.2f, 0.5f, 1.4f});
    Part(tractor, "cab", "box", {"glass"}, {0, 2.05f, 0.8f}, {1.25f, 1.35f, 1.3f});
    Part(tractor, "roof", "box", {"tractor_white"}, {0, 2.78f, 0.8f}, {1.45f, 0.12f, 1.5f});
    Part(tractor, "exhaust", "cylinder", {"chrome"}, {0.32f, 2.0f, -1.25f}, {0.1f, 1.1f, 0.1f});
    // The slots are front left, front right, rear left, rear right. The loop fills 2 and 0 for
    // side -1, then 3 and 1 for side 1.
    std::vector<Ref<SceneObject>> wheels(4);
    for (float side : {-1.0f, 1.0f}) {
        const std::size_t right = side < 0 ? 0 : 1;
        // The scale holds the diameter, twice the radius given to the controller below: 1.6 for
        // 0.8 here and 0.96 for 0.48 in front. The height of the hub equals the radius, so the
        // wheels stand on the ground.
        wheels[2 + right] = Part(tractor, side < 0 ? "rearWheelLeft" : "rearWheelRight", "wheel",
                                 {"tyre", "rim"}, {side * 0.98f, 0.8f, 0.8f}, {0.55f, 1.6f, 1.6f});
        wheels[right] = Part(tractor, side < 0 ? "frontWheelLeft" : "frontWheelRight", "wheel",
                             {"tyre", "rim"}, {side * 0.78f, 0.48f, -1.3f}, {0.32f, 0.96f, 0.96f});
    }
    // Driven by the keyboard (W/S/A/D or arrows) and the gamepad through its VehicleController.
    auto& chassis = tractor.AddComponent<BoxCollider>();
    // The box reaches from 0.6 m to 2.5 m above the ground (1.55 less and plus 0.95), so it stays
    // clear of the ground under the chassis.
    chassis.center = {0, 1.55f, 0};
    chassis.size = {1.5f, 1.9f, 3.4f};
    auto& body = tractor.AddComponent<Rigidbody>();
    body.mass = 3200;
    // Well below the middle of the collider at 1.55 m, which makes the tractor harder to tip over.
    body.centerOfMass = {0, 0.7f, 0};
    auto& controller = tractor.AddComponent<VehicleController>();
    controller.topSpeed = 7;
    // The axles lie at z -1.3 and 0.8, 2.1 m apart. The track is the mean of the front one (2 x
    // 0.78 = 1.56) and the rear one (2 x 0.98 = 1.96).
    controller.wheelBase = 2.1f;
    controller.trackWidth = 1.76f;
    controller.frontWheelRadius = 0.48f;
    controller.rearWheelRadius = 0.8f;
    controller.wheels = std::move(wheels);
    // A trigger senses what it touches without pushing it. It spans z -2.7 to -1.9, wholly ahead
    // of the chassis collider, which ends at -1.7, so crops are met before the body gets to them.
    SceneObject& cutter = tractor.CreateChild("cutter");
    cutter.SetLocalPosition({0, 0.6f, -2.3f});
    auto& reach = cutter.AddComponent<BoxCollider>();
    reach.size = {2.2f, 1.2f, 0.8f};
    reach.isTrigger = true;
    auto& chaff = tractor.CreateChild("cutterChaff").AddComponent<ParticleEffect>();
    chaff.Object().SetLocalPosition({0, 0.5f, -2.2f});
    chaff.looping = true;
    chaff.rate = 40;
    chaff.burst = 0;
    chaff.lifetime = 0.8f;
    chaff.speed = 2.5f;
    chaff.spread = 0.8f;
    chaff.size = 0.08f;
    chaff.startColor = {0.95f, 0.8f, 0.35f, 1};
    chaff.endColor = {0.75f, 0.6f, 0.3f, 1};
}

void BuildField(Roots& roots, const DemoFarmSettings& settings, SceneObject& row) {
    // The smallest square grid that holds all the crops: 10 crops need a side of 4, as the root is
    // 3.16. No crops still give a side of 1. DemoFarm::Build works out the same side for the
    // field's edge, so the two formulas must stay in step.
    const int side =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(settings.cropCount)))));
    const float extent = static_cast<float>(side) * kSpacing;
    SceneObject& soil = roots.Top("fieldSoil");
    // One centimetre above the ground plane, so that the two flat surfaces do not flicker through
    // each other.
    soil.SetLocalPosition({0, 0.01f, 0});
    // Leaves 2 m of bare soil round the grid on every side.
    soil.SetLocalScale({extent + 4, 1, extent + 4});
    Mesh(soil, "plane", {"#7A5232/furrows"});

    // The same seed gives the same field with the same standard library. The crops draw from one
    // generator in turn, so adding, dropping or reordering a draw changes the crops that follow.
    std::mt19937 random(settings.seed);
    std::uniform_real_distribution<float> jitter(-0.12f, 0.12f);
    std::uniform_real_distribution<float> turn(0, 360);
    std::uniform_real_distribution<float> height(0.85f, 1.15f);
    SceneObject& field = roots.Top("Field");
    const int rowColumn = side / 2;
    int placed = 0;
    // Columns are filled one after another and both loops stop at the crop count. With 10 crops
    // and a side of 4, two columns are full and the third gets two crops.
    for (int column = 0; column < side && placed < settings.cropCount; ++column) {
        for (int line = 0; line < side && placed < settings.cropCount; ++line, ++placed) {
            // Centres the grid on the origin: a side of 4 puts the columns at -1.65, -0.55, 0.55
            // and 1.65.
            const float x = (static_cast<float>(column) - static_cast<float>(side - 1) / 2) * kSpacing;
            const float z = (static_cast<float>(line) - static_cast<float>(side - 1) / 2) * kSpacing;
            // Cotton on the left third, grass in a strip at the far end, wheat elsewhere.
            const char* kind = column < side / 3 ? "cotton" : line < side / 6 ? "grass" : "wheat";
            const bool inRow = column == rowColumn && kind[0] == 'w';
            SceneObject& parent = inRow ? row : field;
            // The running number keeps the names distinct across both parents; a capital W marks
            // the wheat of the harvest row.
            SceneObject& crop =
                parent.CreateChild(std::string(inRow ? "Wheat" : kind) + std::to_string(placed));
            crop.SetTag(kind[0] == 'w' ? "Wheat" : kind[0] == 'c' ? "Cotton" : "Grass");
            // Crops of the harvest row get no jitter, so they share one x. DemoFarm::Build relies
            // on this when it lines the tractor up with the first of them.
            crop.SetLocalPosition({x + (inRow ? 0 : jitter(random)), 0, z + (inRow ? 0 : jitter(random))});
            crop.SetLocalRotation(QuatFromEulerDegrees({0, turn(random), 0}));
            const float grow = height(random);
            crop.SetLocalScale({1, grow, 1});
            auto& volume = crop.AddComponent<BoxCollider>();
            volume.center = {0, 0.5f, 0};
            volume.size = {0.9f, 1.0f, 0.9f};
            // As a trigger the crop can be detected but does not stop the tractor.
            volume.isTrigger = true;
            Mesh(crop, kind,
                 kind[0] == 'w'   ? std::vector<std::string>{"wheat", "wheat_stalk"}
                 : kind[0] == 'c' ? std::vector<std::string>{"cotton_plant", "cotton"}
                                  : std::vector<std::string>{"grass"});
        }
    }
}

// `fieldEdge` is half the width of the field. Distances are added to it, so the yard moves
// outwards as the field grows: the barn, bales and sand on the -x side, the fence and the pond on
// the +x side.
void BuildYard(Roots& roots, float fieldEdge) {
    SceneObject& barn = roots.Top("barn");
    barn.SetLocalPosition({-fieldEdge - 12, 0, -8});
    barn.SetLocalRotation(QuatFromEulerDegrees({0, 15, 0}));
    Part(barn, "walls", "box", {"barn_red"}, {0, 3, 0}, {9, 6, 12}).GetComponent<MeshRenderer>()->castShadow =
        true;
    // The halves lean 35 degrees in opposite ways to form a ridge. Half of 5.6 m covers 2.29 m
    // sideways, so the inner edges end 0.11 m from the middle and the outer ones reach 0.19 m past
    // the walls at 4.5.
    Part(barn, "roofLeft", "box", {"roof"}, {-2.4f, 7.2f, 0}, {5.6f, 0.3f, 12.6f}, {0, 0, 35});
    Part(barn, "roofRight", "box", {"roof"}, {2.4f, 7.2f, 0}, {5.6f, 0.3f, 12.6f}, {0, 0, -35});
    Part(barn, "gable", "box", {"barn_red"}, {0, 6.6f, 0}, {6.4f, 1.4f, 11.9f});
    // The wall's face is at x 4.5 and the door's at 4.545, so the door stands out from the wall
    // instead of sharing its surface.
    Part(barn, "door", "box", {"wall"}, {4.52f, 2.2f, 0}, {0.05f, 4.2f, 4.5f});

    for (int i = 0; i < 6; ++i) {
        SceneObject& bale = roots.Top("HayBale" + std::to_string(i));
        // Two rows of three: the remainder picks the place in the row and the whole-number
        // division the row. Bale 4 is second in the second row, 1.7 m along and 2.2 m back.
        bale.SetLocalPosition(
            {-fieldEdge - 5 + static_cast<float>(i % 3) * 1.7f, 0.75f, 8 + static_cast<float>(i / 3) * 2.2f});
        bale.SetLocalScale({1.5f, 1.5f, 1.5f});
        bale.SetLocalRotation(QuatFromEulerDegrees({0, static_cast<float>(i) * 23.0f, 0}));
        Mesh(bale, "hay_bale", {"hay", "hay"}, true);
    }

    SceneObject& fence = roots.Top("fence");
    // One post every 2.5 m, and one more for the starting end: an edge of 11 gives 22 / 2.5, cut
    // to 8, plus 1, so 9 posts.
    const int posts = static_cast<int>(fieldEdge * 2 / 2.5f) + 1;
    for (int i = 0; i < posts; ++i) {
        const float z = -fieldEdge + static_cast<float>(i) * 2.5f;
        Part(fence, "post", "box", {"wood"}, {fieldEdge + 2, 0.6f, z}, {0.14f, 1.2f, 0.14f});
    }
    for (float height : {0.5f, 1.0f}) {
        // One long box per height, centred on z 0, runs the full length of the field.
        Part(fence, "rail", "box", {"wood"}, {fieldEdge + 2, height, 0}, {0.06f, 0.1f, fieldEdge * 2});
    }

    // The trees have a generator of their own with a fixed seed, so they do not depend on the crop
    // seed and take no draws from the field.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1, 1);
    for (int i = 0; i < 14; ++i) {
        SceneObject& tree = roots.Top("tree" + std::to_string(i));
        // 14 equal steps of a full turn in radians. The distance varies from 16 to 28 m beyond the
        // field's edge, and the whole ring is shifted 10 m towards -z.
        const float angle = static_cast<float>(i) / 14 * 6.2832f;
        const float distance = fieldEdge + 22 + spread(random) * 6;
        tree.SetLocalPosition({std::cos(angle) * distance, 0, std::sin(angle) * distance - 10});
        const float size = 1.0f + spread(random) * 0.25f;
        tree.SetLocalScale({size, size, size});
        Part(tree, "trunk", "cylinder", {"tree_trunk"}, {0, 1.5f, 0}, {0.45f, 3, 0.45f})
            .GetComponent<MeshRenderer>()
            ->castShadow = true;
        Part(tree, "crown", "sphere", {"tree_leaves"}, {0, 4.2f, 0}, {3.4f, 3.2f, 3.4f});
    }

    SceneObject& pond = roots.Top("pond");
    // The pond and the sand lie 1 cm above the ground for the same reason as the soil.
    pond.SetLocalPosition({fieldEdge + 14, 0.01f, 14});
    pond.SetLocalScale({14, 1, 9});
    Mesh(pond, "disc", {"water"});
    SceneObject& sand = roots.Top("sandSpot");
    sand.SetLocalPosition({-fieldEdge - 8, 0.01f, 18});
    sand.SetLocalScale({6, 1, 6});
    Mesh(sand, "disc", {"sand"});
}

// A rectangle in canvas units (see UiRect).
UiRect& Layout(SceneObject& object, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 offset) {
    auto& rect = object.AddComponent<UiRect>();
    // Both anchors on one point make `size` the full size and `offset` the distance from that
    // point. Anchors run from {0, 0} at the top left to {1, 1} at the bottom right, and y grows
    // downwards, so controls at the right or bottom use negative offsets to come inwards.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.size = size;
    rect.offset = offset;
    return rect;
}

TextLabel& Label(SceneObject& parent, const char* name, std::string text, float size,
                 TextAlignment alignment = TextAlignment::MiddleCenter) {
    SceneObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // The label stretches with its parent but stays 24 units narrower, which keeps the text off
    // the sides.
    rect.size = {-24, 0};
    auto& label = object.AddComponent<TextLabel>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    return label;
}

// `call` names the component and the operation, as in "DemoHud.HornButton", to be found on `hud`.
// The button gets no layout here; its callers place it with Layout.
Button& MakeButton(SceneObject& parent, const char* name, std::string text, Color color, SceneObject& hud,
                   const char* call) {
    SceneObject& object = parent.CreateChild(name);
    object.AddComponent<Image>().color = color;
    auto& button = object.AddComponent<Button>();
    button.AddBinding(hud, call);
    Label(object, "label", std::move(text), 30).color = {1, 1, 1, 1};
    return button;
}

void BuildHud(Roots& roots, const StringTable& strings, DemoHarvester& harvester, AudioSource& music) {
    SceneObject& canvas = roots.Top("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& hudObject = canvas.CreateChild("hud");
    // The hud component is made first and its references are filled in as the controls appear.
    // That works because the roots are still detached: it comes to life in AdoptInto, when the
    // references are set.
    auto& hud = hudObject.AddComponent<DemoHud>();
    hud.harvester = harvester;
    hud.music = music;

    SceneObject& cash = canvas.CreateChild("cashPanel");
    Layout(cash, {0, 0}, {0, 0}, {300, 64}, {20, 20});
    cash.AddComponent<Image>().color = {0.08f, 0.1f, 0.12f, 0.6f};
    hud.cashText = Label(cash, "cashText", strings.Format(DesktopTexts::demoCash, {1000}), 32);

    SceneObject& bar = canvas.CreateChild("progressBar");
    Layout(bar, {0.5f, 0}, {0.5f, 0}, {380, 22}, {0, 32});
    auto& slider = bar.AddComponent<Slider>();
    slider.backgroundColor = {0.1f, 0.12f, 0.1f, 0.6f};
    slider.fillColor = {0.98f, 0.78f, 0.2f, 1};
    hud.progressBar = slider;
    SceneObject& caption = canvas.CreateChild("progressCaption");
    Layout(caption, {0.5f, 0}, {0.5f, 0}, {380, 30}, {0, 58});
    hud.progressText = Label(caption, "progressText", strings.Format(DesktopTexts::demoProgress, {0, 0}), 24);

    SceneObject& pause = MakeButton(canvas, "PauseButton", strings.Text(DesktopTexts::demoPause),
                                    {0.93f, 0.55f, 0.1f, 1}, hudObject, "DemoHud.PauseButton")
                             .Object();
    Layout(pause, {1, 0}, {1, 0}, {170, 64}, {-20, 20});
    pause.AddComponent<ButtonShortcut>().action = ButtonShortcut::kPause;

    SceneObject& fuel = canvas.CreateChild("fuelRing");
    Layout(fuel, {0, 1}, {0, 1}, {120, 120}, {24, -24});
    auto& ringBack = fuel.AddComponent<Image>();
    ringBack.sprite = "circle";
    ringBack.color = {0.08f, 0.1f, 0.12f, 0.55f};
    // The ring is a child of the dark circle and 12 units smaller, so a rim of 6 units shows
    // around it.
    SceneObject& ring = fuel.CreateChild("fuelLevel");
    Layout(ring, {0.5f, 0.5f}, {0.5f, 0.5f}, {108, 108}, {0, 0});
    auto& ringImage = ring.AddComponent<Image>();
    ringImage.sprite = "ring";
    ringImage.color = {0.35f, 0.85f, 0.4f, 1};
    ringImage.filled = true;
    ringImage.fillMethod = FillMethod::Radial;
    hud.fuelRing = ringImage;
    Label(fuel, "fuelText", strings.Text(DesktopTexts::demoFuel), 24);

    SceneObject& horn = MakeButton(canvas, "HornButton", strings.Text(DesktopTexts::demoHorn),
                                   {0.2f, 0.45f, 0.85f, 1}, hudObject, "DemoHud.HornButton")
                            .Object();
    // MakeButton has already added the image, so its sprite is changed here instead of adding a
    // second image.
    horn.GetComponent<Image>()->sprite = "circle";
    Layout(horn, {1, 1}, {1, 1}, {120, 120}, {-24, -24});

    SceneObject& musicRow = canvas.CreateChild("musicRow");
    Layout(musicRow, {0, 0}, {0, 0}, {230, 56}, {20, 96});
    musicRow.AddComponent<Image>().color = {0.08f, 0.1f, 0.12f, 0.45f};
    SceneObject& toggleObject = musicRow.CreateChild("musicToggle");
    Layout(toggleObject, {0, 0.5f}, {0, 0.5f}, {64, 34}, {14, 0});
    hud.musicToggle = toggleObject.AddComponent<Toggle>();
    SceneObject& musicLabel = musicRow.CreateChild("musicCaption");
    // The toggle ends at 14 + 64 = 78, so the caption at 90 leaves a gap of 12 units.
    Layout(musicLabel, {0, 0.5f}, {0, 0.5f}, {130, 40}, {90, 0});
    Label(musicLabel, "text", strings.Text(DesktopTexts::demoMusic), 26, TextAlignment::MiddleLeft);

    // Its own canvas above every other, so the pause screen covers the driving controls too.
    SceneObject& pauseCanvas = roots.Top("PauseCanvas");
    pauseCanvas.AddComponent<Canvas>().sortOrder = 100;
    SceneObject& pausePanel = pauseCanvas.CreateChild("pausePanel");
    auto& dim = pausePanel.AddComponent<UiRect>();
    dim.anchorMin = {0, 0};
    dim.anchorMax = {1, 1};
    dim.size = {0, 0};
    auto& shade = pausePanel.AddComponent<Image>();
    shade.color = {0, 0, 0, 0.5f};
    shade.sprite = "square";
    SceneObject& card = pausePanel.CreateChild("card");
    Layout(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {480, 300}, {0, 0});
    card.AddComponent<Image>().color = {0.97f, 0.95f, 0.9f, 1};
    SceneObject& title = card.CreateChild("title");
    Layout(title, {0.5f, 0}, {0.5f, 0}, {440, 90}, {0, 30});
    Label(title, "text", strings.Text(DesktopTexts::demoPaused), 40).color = {0.2f, 0.16f, 0.1f, 1};
    // The button lives on the pause canvas, but its binding points at the hud object on the main
    // one, where the DemoHud component is.
    SceneObject& resume = MakeButton(card, "ResumeButton", strings.Text(DesktopTexts::demoResume),
                                     {0.2f, 0.65f, 0.3f, 1}, hudObject, "DemoHud.ResumeButton")
                              .Object();
    Layout(resume, {0.5f, 1}, {0.5f, 1}, {240, 76}, {0, -40});
    // The pause key closes the pause screen again, and B backs out of it.
    resume.AddComponent<ButtonShortcut>().action = ButtonShortcut::kPause;
    resume.AddComponent<ButtonShortcut>().action = ButtonShortcut::kBack;
    hud.pausePanel = pausePanel;
}

}  // namespace

// Fills the scene and returns the tractor, which the scene owns by then; the reference is not the
// caller's to delete.
SceneObject& DemoFarm::Build(Scene& scene, const DemoFarmSettings& settings) {
    scene.SetName(kSceneName);
    Roots roots;
    SceneObject& sun = roots.Top("sun");
    sun.SetLocalRotation(QuatFromEulerDegrees({-52, 35, 0}));
    sun.AddComponent<Light>();

    SceneObject& ground = roots.Top("ground");
    ground.SetLocalScale({900, 1, 900});
    Mesh(ground, "plane", {"ground"});
    ground.AddComponent<GroundCollider>();

    // Made before the field, which hangs the harvest crops under it. It keeps the default
    // transform, so a crop's local x can be used directly to place the tractor, itself a root.
    SceneObject& row = roots.Top("HarvestRow");
    BuildField(roots, settings, row);
    const int side =
        static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(1, settings.cropCount)))));
    // Half the side times the spacing: 400 crops give a side of 20, a field of 22 m and an edge at
    // 11.
    const float fieldEdge = static_cast<float>(side) * kSpacing / 2;
    BuildYard(roots, fieldEdge);

    SceneObject& tractor = roots.Top("Tractor0");
    tractor.SetTag("Player");
    BuildTractor(tractor);
    // Starts 3 m outside the field on the +z side, facing down the harvest row. The row can be
    // empty: 2 crops give a side of 2, both land in column 0, and the row's column 1 gets none.
    // The tractor then starts at x 0.
    tractor.SetLocalPosition({row.ChildCount() > 0 ? row.Child(0).LocalPosition().x : 0, 0, fieldEdge + 3});
    auto& engineHum = tractor.AddComponent<AudioSource>();
    engineHum.clip = "engine_hum";
    engineHum.loop = true;
    engineHum.volume = 0.25f;
    engineHum.playOnAwake = true;
    auto& harvester = tractor.AddComponent<DemoHarvester>();
    harvester.row = row;
    harvester.speed = 3.5f;

    SceneObject& camera = roots.Top("mainCamera");
    camera.AddComponent<Camera>().fieldOfView = 55;
    camera.AddComponent<AudioListener>();
    auto& chase = camera.AddComponent<DemoChaseCamera>();
    chase.target = tractor;
    chase.offset = {8, 6.5f, 11};
    // Reads the tractor's position, so it has to come after the tractor has been placed.
    camera.SetPosition(tractor.Position() + chase.offset);

    SceneObject& audio = roots.Top("music");
    auto& music = audio.AddComponent<AudioSource>();
    music.clip = "music";
    music.loop = true;
    music.volume = 0.35f;
    music.playOnAwake = true;

    // Comes after the tractor and the music, because the hud takes references to the harvester and
    // the audio source.
    BuildHud(roots, scene.GetEngine().Strings(), harvester, music);
    roots.AdoptInto(scene);
    // One furrow every 1.1 m across the field (materials are made when the renderer is created).
    if (auto* soil = scene.Find("fieldSoil")->GetComponent<MeshRenderer>()) {
        // The soil is 4 m longer than the grid, so its scale is used and not the number of lines:
        // a side of 20 gives 26 / 1.1, about 23.6 repeats.
        soil->Materials()[0].textureScale = {1, soil->Object().LocalScale().z / kSpacing};
    }
    return tractor;
}

}  // namespace furrow
