// The follow camera behind a tractor and behind the farmer: it turns with the target's heading
// (through a U-turn, while reversing), never goes inside a solid model, and lets the farmer walk
// straight lines relative to it.
#include "platform/camera/camera_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>

#include "physics_fixture.h"
#include "platform/input/input_state.h"
#include "platform/physics/capsule_collider.h"
#include "platform/vehicle/character_mover.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {
namespace {

using testing::PhysicsFixture;

// Drops the height, so that a camera's downward tilt does not count when headings are compared.
Vec3 Flat(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

// Degrees between two horizontal directions.
float DegreesBetween(Vec3 a, Vec3 b) {
    // Rounding can push the cosine of two equal directions just past 1, where acos gives NaN,
    // hence the clamp below. The result has no sign and lies between 0 and 180. Neither direction
    // may be vertical, as nothing would be left to normalize.
    const float cosine = glm::dot(glm::normalize(Flat(a)), glm::normalize(Flat(b)));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

TEST(CameraRigTest, FollowsBehindTheTargetsHeadingAndLooksAtIt) {
    Engine engine;
    SceneObject& tractor = engine.GetScene().CreateObject("Tractor");
    tractor.SetPosition(Vec3(10, 0, 5));
    tractor.SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));  // facing -X
    SceneObject& camera = engine.GetScene().CreateObject("Camera");
    auto& rig = camera.AddComponent<CameraRig>();
    rig.target = tractor;
    rig.offset = Vec3(0, 4, 9);
    engine.Tick(1.0 / 60.0);
    // Facing -X, the tractor has +X behind it, so the offset's 9 back and 4 up lead from (10, 0,
    // 5) to (19, 4, 5).
    EXPECT_LT(glm::length(camera.Position() - Vec3(19, 4, 5)), 1e-4f) << "snapped on start: behind is +X now";
    const Vec3 look = glm::normalize(rig.LookPoint() - camera.Position());
    EXPECT_GT(glm::dot(camera.Forward(), look), 0.9999f);
    EXPECT_NEAR(camera.Right().y, 0.0f, 1e-5f) << "no roll";

    // The wanted place jumps 10 units, from x = 19 to x = 9. One frame must leave over 1 of that,
    // and the three seconds below must close it to 0.01.
    tractor.SetPosition(Vec3(0, 0, 5));
    engine.Tick(1.0 / 60.0);
    const float gap = glm::length(camera.Position() - rig.DesiredPosition());
    EXPECT_GT(gap, 1.0f) << "eases rather than jumps";
    for (int i = 0; i < 180; ++i) {
        engine.Tick(1.0 / 60.0);
    }
    EXPECT_LT(glm::length(camera.Position() - rig.DesiredPosition()), 0.01f);

    // Straight down is the awkward case for a look rotation, because the view is then parallel to
    // the world's up axis and their cross product vanishes.
    const Quat straightDown = CameraRig::LookRotation(Vec3(0, -1, 0));
    EXPECT_GT(glm::dot(straightDown * Vec3(0, 0, -1), Vec3(0, -1, 0)), 0.9999f)
        << "looking straight down works";
}

TEST(CameraRigTest, TheCameraActionSwitchesToTheTopViewAndBackOnlyWhileTheGameRuns) {
    Engine engine;
    InputState& input = engine.AddSystem<InputState>();
    SceneObject& tractor = engine.GetScene().CreateObject("Tractor");
    auto& rig = engine.GetScene().CreateObject("Camera").AddComponent<CameraRig>();
    rig.target = tractor;
    engine.Tick(1.0 / 60.0);
    // Holds the key through exactly one frame and lets go after it.
    const auto tap = [&](Key key) {
        input.SetKey(key, true);
        engine.Tick(1.0 / 60.0);
        input.SetKey(key, false);
    };
    tap(Key::C);
    EXPECT_EQ(rig.EffectiveOffset(), Vec3(0, rig.topViewHeight, 2)) << "C is the default Camera key";
    ASSERT_TRUE(input.Actions().BindKey(InputAction::Camera, 0, Key::V));
    tap(Key::C);
    EXPECT_EQ(rig.EffectiveOffset(), Vec3(0, rig.topViewHeight, 2)) << "C is no longer bound";
    tap(Key::V);
    EXPECT_EQ(rig.EffectiveOffset(), rig.offset);
    // With the time scale at zero frames still tick, but the key must not switch the view.
    engine.GetTime().timeScale = 0;
    tap(Key::V);
    EXPECT_EQ(rig.EffectiveOffset(), rig.offset) << "paused";
}

TEST(CameraRigTest, TurnsTowardsTheTargetsHeadingAtItsRateAndTheShortWayRound) {
    Engine engine;
    SceneObject& farmer = engine.GetScene().CreateObject("Farmer");
    auto& rig = engine.GetScene().CreateObject("Camera").AddComponent<CameraRig>();
    rig.target = farmer;
    rig.turnRate = 90;
    engine.Tick(0.02);
    // From heading 0, -170 is 170 degrees clockwise or 190 the other way, so the sign of the first
    // step shows which way was chosen.
    farmer.SetRotation(glm::angleAxis(glm::radians(-170.0f), Vec3(0, 1, 0)));  // a spin on the spot
    engine.Tick(0.02);
    // The rate caps a frame's turn at 90 * 0.02 = 1.8 degrees.
    EXPECT_NEAR(glm::degrees(rig.Heading()), -1.8f, 0.01f) << "90 degrees per second, clockwise";
    // With the frame above this makes 150 frames, or 3 seconds. At full rate 170 degrees take
    // about 1.9, which leaves time for the last part to ease in.
    for (int i = 0; i < 149; ++i) {
        engine.Tick(0.02);
    }
    EXPECT_NEAR(glm::degrees(rig.Heading()), -170.0f, 1.0f) << "there after three seconds";
}

// A tractor of 3.5 t (the shape of the game's) with the game's chase camera behind it.
class ChaseCameraTest : public PhysicsFixture {
protected:
    ChaseCameraTest() {
        Ground();
        // The tractor is fully set up before the scene adopts it. From then on the scene owns it,
        // and the fixture's pointers only refer to it.
        auto body = std::make_unique<SceneObject>("Tractor");
        chassis = &body->AddComponent<BoxCollider>();
        chassis->size = Vec3(1.5f, 1.9f, 3.4f);
        chassis->center = Vec3(0, 1.55f, 0);
        Rigidbody& rigidbody = body->AddComponent<Rigidbody>();
        rigidbody.mass = 3500;
        rigidbody.centerOfMass = Vec3(0, 0.7f, 0);
        controller = &body->AddComponent<VehicleController>();
        // Otherwise the controller would look to the devices; here its input comes from Drive
        // alone.
        controller->readDeviceInput = false;
        tractor = &engine.GetScene().Adopt(std::move(body));
        camera = &engine.GetScene().CreateObject("Camera");
        rig = &camera->AddComponent<CameraRig>();
        rig->target = *tractor;
        rig->offset = Vec3(0, 5.5f, 10.5f);
        rig->lookOffset = Vec3(0, 1, -6);
        rig->followSharpness = 5;
        rig->headingSharpness = 2.5f;
        // A second without input lets the tractor settle and the camera take its place. These
        // frames already count towards largestTurn.
        Drive({}, 1.0);
    }
    // Drives with `input` for `seconds`, checking every frame that the camera is outside the
    // tractor's box and turns smoothly.
    void Drive(VehicleInput input, double seconds) {
        controller->SetInput(input);
        // Rounded, not cut off, so that a quotient such as 4.9999 still gives 5 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)); ++i) {
            const Vec3 before = camera->Forward();
            Steps(1);
            EXPECT_FALSE(InsideTractor(camera->Position())) << "frame " << i;
            largestTurn = std::max(largestTurn, DegreesBetween(before, camera->Forward()));
        }
    }
    bool InsideTractor(Vec3 point) const {
        // Brings the point into the tractor's own axes, where the box stays aligned however the
        // tractor has turned or tilted.
        const Vec3 local =
            glm::inverse(tractor->Rotation()) * (point - tractor->Position()) - chassis->center;
        // The extra 0.1 keeps the camera clear of the surface too: the half sizes become 0.85,
        // 1.05 and 1.8. Being past one of them is enough to be outside.
        const Vec3 half = chassis->size / 2.0f + Vec3(0.1f);
        return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
    }
    // Degrees between where the camera stands, seen from the tractor, and straight behind it.
    float OffBehind() const {
        // Only the horizontal angle counts, so the camera's height above the tractor does not
        // matter.
        return DegreesBetween(camera->Position() - tractor->Position(), -tractor->Forward());
    }

    SceneObject* tractor = nullptr;
    BoxCollider* chassis = nullptr;
    VehicleController* controller = nullptr;
    SceneObject* camera = nullptr;
    CameraRig* rig = nullptr;
    // The most the view turned in one frame, degrees.
    float largestTurn = 0;
};

TEST_F(ChaseCameraTest, AfterAUTurnTheCameraIsBehindTheTractorLookingTheWayItDrives) {
    Drive({1, 0, 0}, 3.0);
    const Vec3 outward = tractor->Forward();
    // Turns in slices of 0.1 seconds, for 10 seconds at most. The angle never exceeds 180 and
    // shrinks again beyond it, so stopping at 175 leaves a window of 10 degrees that a slice must
    // not jump over.
    for (int i = 0; i < 100 && DegreesBetween(outward, tractor->Forward()) < 175.0f; ++i) {
        Drive({1, 0, -1}, 0.1);
    }
    // Straight ahead for a while, so the camera can catch up before its place is judged.
    Drive({1, 0, 0}, 3.0);
    EXPECT_GT(DegreesBetween(outward, tractor->Forward()), 150.0f) << "the tractor turned round";
    EXPECT_LT(OffBehind(), 10.0f);
    EXPECT_LT(DegreesBetween(camera->Forward(), tractor->Forward()), 10.0f)
        << "left and right on screen are the tractor's";
    EXPECT_LT(largestTurn, 2.0f) << "the view turns smoothly";
}

TEST_F(ChaseCameraTest, ReversingWithLockKeepsTheCameraBehindTheNoseWithoutASwing) {
    Drive({1, 0, 0}, 2.0);
    // The tractor still rolls forward from the line above, so these six seconds cover stopping as
    // well as backing up with the wheels turned.
    Drive({0, 1, 1}, 6.0);
    EXPECT_TRUE(controller->IsReversing());
    EXPECT_LT(controller->ForwardSpeed(), -1.0f);
    EXPECT_LT(OffBehind(), 25.0f) << "the camera stays on the tractor's back side";
    EXPECT_LT(largestTurn, 2.0f);
}

TEST_F(ChaseCameraTest, AWallBehindTheTractorBringsTheCameraOverItNeverIntoTheWallOrTheCab) {
    // The barn reaches from z = 6 to z = 8, while the camera wants to stand about 10.5 behind the
    // tractor, on the far side of it.
    StaticBox("Barn", Vec3(0, 4, 7), Vec3(12, 8, 2), false);
    Drive({}, 2.0);
    EXPECT_LT(camera->Position().z, 6.0f - 0.25f) << "kept out of the barn";
    EXPECT_GT(camera->Position().y, tractor->Position().y + 3.0f) << "looks from above the cab";
    // This point lies inside the tractor's own box, so its body is handed to the ray, which would
    // otherwise report the tractor itself.
    const Vec3 middle = tractor->Position() + Vec3(0, 1, 0);
    EXPECT_FALSE(World().Raycast(camera->Position(), middle, tractor->GetComponent<Rigidbody>()))
        << "the tractor is in sight";
    Drive({1, 0, 0}, 3.0);
    EXPECT_NEAR(camera->Position().y, rig->DesiredPosition().y, 0.3f) << "back down behind it in the open";
}

// The farmer with the game's camera behind him, walked from the keys.
class OnFootCameraTest : public PhysicsFixture {
protected:
    OnFootCameraTest() {
        Ground();
        auto player = std::make_unique<SceneObject>("Farmer");
        auto& capsule = player->AddComponent<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.center = Vec3(0, 0.9f, 0);
        player->AddComponent<Rigidbody>().isKinematic = true;
        mover = &player->AddComponent<CharacterMover>();
        farmer = &engine.GetScene().Adopt(std::move(player));
        SceneObject& camera = engine.GetScene().CreateObject("Camera");
        rig = &camera.AddComponent<CameraRig>();
        rig->target = *farmer;
        rig->offset = Vec3(0, 3.5f, 6);
        rig->lookOffset = Vec3(0, 1.2f, -2);
        rig->headingSharpness = 4;
        rig->turnRate = 90;
        // Makes the walking keys relative to this camera, so the view's turning and the farmer's
        // direction can affect each other.
        mover->viewFrom = camera;
        input = &engine.AddSystem<InputState>();
        Steps(5);
    }
    // The release takes effect with the next steps the caller runs, not within this call.
    void Hold(Key key, double seconds) {
        input->SetKey(key, true);
        Steps(static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)));
        input->SetKey(key, false);
    }

    SceneObject* farmer = nullptr;
    CharacterMover* mover = nullptr;
    CameraRig* rig = nullptr;
    InputState* input = nullptr;
};

TEST_F(OnFootCameraTest, HoldingAKeyWalksAStraightLineWhileTheViewComesRoundBehind) {
    for (const Key key : {Key::A, Key::D, Key::S}) {
        SCOPED_TRACE(static_cast<int>(key));
        const Vec3 start = farmer->Position();
        // Taken before the key goes down, because the view turns during the walk and its left with
        // it.
        const Vec3 screenLeft = -Flat(rig->Object().Right());
        Hold(key, 4.0);
        const Vec3 walked = farmer->Position() - start;
        // This is the distance between start and end, not the path's length: a walk bent into a
        // quarter circle would reach only about 0.9 of it and fail.
        EXPECT_GT(glm::length(walked), 0.97f * 4.0f * mover->walkSpeed)
            << "no circle: every step went one way";
        if (key == Key::A) {
            EXPECT_LT(DegreesBetween(walked, screenLeft), 1.0f)
                << "A walks to the left of the screen it was pressed on";
        }
        // Lets the view finish coming round, which also gives the next key a settled start.
        Steps(50);
        EXPECT_LT(DegreesBetween(rig->Object().Forward(), farmer->Forward()), 5.0f)
            << "the view is behind him";
    }
}

TEST_F(OnFootCameraTest, AShortTapTurnsTheFarmerALittle) {
    const Vec3 before = farmer->Forward();
    // Holding A for long would turn him the full 90 degrees to the left; a tenth of a second may
    // only start that turn.
    Hold(Key::A, 0.1);
    Steps(50);
    EXPECT_LT(DegreesBetween(before, farmer->Forward()), 25.0f);
    EXPECT_GT(DegreesBetween(before, farmer->Forward()), 5.0f) << "but it turns him";
}

TEST_F(OnFootCameraTest, WalkingUpToAParkedTractorTheViewStaysOutOfItsCab) {
    // Right behind the farmer, its cab across the line from him to his camera.
    StaticBox("ParkedTractor", Vec3(0, 1.25f, 3), Vec3(1.5f, 2.5f, 3.4f), false);
    // The camera wants to be at (0, 3.5, 6). Its line to the farmer's chest drops below the cab's
    // top of 2.5 at about z = 3.4, within the box's 1.3 to 4.7.
    Steps(30);
    const Vec3 camera = rig->Object().Position();
    // The box's half sizes and its top, each widened by 0.1: 0.75 to 0.85, 2.5 to 2.6 and 1.7 to
    // 1.8.
    const bool inside = std::abs(camera.x) < 0.85f && camera.y < 2.6f && std::abs(camera.z - 3) < 1.8f;
    EXPECT_FALSE(inside);
    EXPECT_FALSE(
        World().Raycast(camera, farmer->Position() + Vec3(0, 1.2f, 0), farmer->GetComponent<Rigidbody>()))
        << "the farmer is in sight";
}

}  // namespace
}  // namespace furrow
