// The autopilot that plays through the player's controls: a tractor steered round what stands in
// its way by throttle, brake and steering alone, and a farmer walked by the stick round walls and
// into a seat.
#include "scenario/player_autopilot.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/vehicle/character_mover.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/play_harness.h"

namespace furrow {
namespace {

// Counts what touches its object: solid contacts and trigger entries.
class TouchCounter : public Component {
public:
    int contacts = 0;
    int entries = 0;

protected:
    void OnContactEnter(Collider&) override { ++contacts; }
    void OnTriggerEnter(Collider&) override { ++entries; }
};

// A seat's entry: whoever walks into it is switched off, as the game does when the farmer climbs in.
class Seat : public Component {
protected:
    void OnTriggerEnter(Collider& other) override { other.Object().SetActive(false); }
};

Quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
}

// A flat yard on a fresh launch, to which the tests add a tractor or a farmer and what stands round.
class Yard {
public:
    Yard() {
        SceneObject& ground = Scene().CreateObject("Ground");
        BoxCollider& floor = ground.AddComponent<BoxCollider>();
        floor.size = {200, 1, 200};
        floor.center = {0, -0.5f, 0};
    }

    furrow::Scene& Scene() { return harness_.GetScene(); }

    // A tractor of the shipped size at the origin, facing -Z.
    VehicleController& AddTractor() {
        SceneObject& tractor = Scene().CreateObject("Tractor0");
        BoxCollider& body = tractor.AddComponent<BoxCollider>();
        body.size = {1.5f, 1.9f, 3.4f};
        body.center = {0, 1.55f, 0};
        Rigidbody& rigidbody = tractor.AddComponent<Rigidbody>();
        rigidbody.mass = 1500;
        rigidbody.centerOfMass = {0, -0.3f, 0};
        VehicleController& vehicle = tractor.AddComponent<VehicleController>();
        vehicle.readDeviceInput = false;
        return vehicle;
    }

    TouchCounter& AddBox(std::string name, Vec3 position, Vec3 size, bool trigger = false, float yaw = 0) {
        SceneObject& object = Scene().CreateObject(std::move(name));
        object.SetPosition(position);
        object.SetRotation(Yaw(yaw));
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.center = {0, size.y / 2, 0};
        box.isTrigger = trigger;
        return object.AddComponent<TouchCounter>();
    }

    SceneObject& AddMark(std::string name, Vec3 position, float yaw = 0) {
        SceneObject& mark = Scene().CreateObject(std::move(name));
        mark.SetPosition(position);
        mark.SetRotation(Yaw(yaw));
        return mark;
    }

    CharacterMover& AddFarmer(Vec3 position) {
        SceneObject& farmer = Scene().CreateObject("Farmer");
        farmer.SetPosition(position);
        CapsuleCollider& capsule = farmer.AddComponent<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.center = {0, 0.9f, 0};
        Rigidbody& body = farmer.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        CharacterMover& mover = farmer.AddComponent<CharacterMover>();
        mover.readDeviceInput = false;
        return mover;
    }

    static float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    PlayHarness harness_;
    PlayerAutopilot autopilot_{harness_};
};

class PlayerAutopilotTest : public ::testing::Test, protected Yard {};

TEST_F(PlayerAutopilotTest, SteersRoundAWallAndStopsOnTheGoalFacingItsWay) {
    struct Case {
        const char* name;
        Vec3 goal;
        float goalYaw;
    };
    // Straight behind a wall across the way; beside the wall, arriving sideways; back where it came from.
    const Case cases[] = {
        {"behind the wall", {0, 0, -24}, 0}, {"sideways", {10, 0, -16}, -90}, {"behind", {2, 0, 14}, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Yard fresh;
        VehicleController& tractor = fresh.AddTractor();
        TouchCounter& wall = fresh.AddBox("Wall", {0, 0, -12}, {12, 2, 0.5f});
        SceneObject& goal = fresh.AddMark("Goal", c.goal, c.goalYaw);
        fresh.harness_.Tick(10);
        fresh.autopilot_.DriveTo(goal, 0, PlayerAutopilot::Driving::Steered);
        const SceneObject& body = tractor.Object();
        EXPECT_LT(Flat(body.Position(), goal.Position()), 0.5f);
        EXPECT_LT(std::abs(tractor.ForwardSpeed()), 0.35f) << "stands on the goal";
        EXPECT_GT(glm::dot(body.Forward(), goal.Forward()), 0.9f) << "came in along the goal's forward";
        EXPECT_EQ(wall.contacts, 0) << "never touched the wall";
    }
}

TEST_F(PlayerAutopilotTest, DrivesOnlyThroughTheVehiclesInput) {
    VehicleController& tractor = AddTractor();
    SceneObject& goal = AddMark("Goal", {0, 0, -20});
    harness_.Tick(10);
    autopilot_.DriveTo(goal, 0, PlayerAutopilot::Driving::Steered);
    // Let go at the end: nothing but the input moved it, so with the input cleared it stays.
    EXPECT_EQ(tractor.Input().throttle, 0);
    const Vec3 stopped = tractor.Object().Position();
    harness_.TickSeconds(1);
    EXPECT_LT(Flat(tractor.Object().Position(), stopped), 0.05f);
}

TEST_F(PlayerAutopilotTest, SteeredVisitEntersEveryObjectOfTheTagAroundAFence) {
    AddTractor();
    TouchCounter& fence = AddBox("Fence", {0, 0, -6}, {6, 1.2f, 0.2f});
    std::vector<TouchCounter*> crops;
    const Vec3 places[] = {{0, 0, -14}, {3, 0, -14}, {-3, 0, -14}, {6, 0, -4}, {-6, 0, 2}};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        TouchCounter& crop = AddBox("Crop" + std::to_string(i), places[i], {1.2f, 1, 1.2f}, true);
        crop.Object().SetTag("Wheat");
        crops.push_back(&crop);
    }
    harness_.Tick(10);
    EXPECT_EQ(autopilot_.Visit("Wheat", 0, PlayerAutopilot::Driving::Steered), 5);
    for (const TouchCounter* crop : crops) {
        EXPECT_GE(crop->entries, 1) << crop->Object().Name();
    }
    EXPECT_EQ(fence.contacts, 0);
}

TEST_F(PlayerAutopilotTest, WalksRoundAWallAndEndsWhenTheFarmerClimbsIn) {
    CharacterMover& farmer = AddFarmer({0, 0, 0});
    TouchCounter& wall = AddBox("Wall", {0, 0, -4}, {8, 2, 0.5f});
    SceneObject& beyond = AddMark("Beyond", {1, 0, -8});
    harness_.Tick(2);
    autopilot_.WalkTo(beyond);
    EXPECT_LT(Flat(farmer.Object().Position(), beyond.Position()), PlayerAutopilot::kWalkArrival + 0.05f);
    EXPECT_EQ(wall.contacts, 0);

    TouchCounter& entry = AddBox("Entry", {6, 0, -8}, {1.6f, 2, 1.6f}, true);
    entry.Object().AddComponent<Seat>();
    harness_.Tick(1);
    autopilot_.WalkTo(entry.Object());
    EXPECT_FALSE(farmer.IsLive()) << "climbed in short of the entry's middle";
}

}  // namespace
}  // namespace furrow
