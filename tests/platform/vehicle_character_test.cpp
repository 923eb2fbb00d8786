// The on-foot player walks from a stick or the keys, slides along walls and enters triggers; the
// camera rig follows a target and looks at it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "physics_fixture.h"
#include "platform/camera/camera_rig.h"
#include "platform/input/input_state.h"
#include "platform/physics/capsule_collider.h"
#include "platform/vehicle/character_mover.h"

namespace furrow {
namespace {

using testing::PhysicsFixture;

class CharacterMoverTest : public PhysicsFixture {
protected:
    CharacterMoverTest() {
        Ground();
        auto player = std::make_unique<SceneObject>("Player");
        auto& capsule = player->AddComponent<CapsuleCollider>();
        capsule.center = Vec3(0, 0.9f, 0);
        player->AddComponent<Rigidbody>().isKinematic = true;
        player->AddComponent<CharacterMover>();
        Record(*player);
        mover = &engine.GetScene().Adopt(std::move(player)).GetComponent<CharacterMover>()->Object();
        walker = mover->GetComponent<CharacterMover>();
        Steps(1);  // started
    }
    void Walk(Vec2 stick, double seconds) {
        walker->SetMoveInput(stick);
        Steps(static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)));
    }

    SceneObject* mover = nullptr;
    CharacterMover* walker = nullptr;
};

TEST_F(CharacterMoverTest, WalksWhereTheStickPointsAndTurnsToFaceIt) {
    struct Case {
        Vec2 stick;
        Vec3 direction;
    };
    const Case cases[] = {
        {{0, 1}, {0, 0, -1}}, {{1, 0}, {1, 0, 0}}, {{0, -0.5f}, {0, 0, 1}}, {{-3, 0}, {-1, 0, 0}}};
    for (const Case& test : cases) {
        const Vec3 start = mover->Position();
        Walk(test.stick, 1.0);
        const float expected = walker->walkSpeed * std::min(1.0f, glm::length(test.stick));
        const Vec3 moved = mover->Position() - start;
        EXPECT_NEAR(glm::dot(moved, test.direction), expected, 1e-3f)
            << "stick " << test.stick.x << "," << test.stick.y;
        EXPECT_NEAR(glm::length(moved), expected, 1e-3f);
        EXPECT_GT(glm::dot(mover->Forward(), test.direction), 0.999f) << "faces where it walks";
        EXPECT_EQ(mover->Position().y, 0.0f) << "keeps its height";
    }
    Walk({0, 0}, 0.5);
    EXPECT_EQ(walker->Velocity(), Vec3(0));
}

TEST_F(CharacterMoverTest, KeysWalkRelativeToTheViewAndAWallStopsItButLetsItSlide) {
    SceneObject& camera = engine.GetScene().CreateObject("Camera");
    camera.SetRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0)));  // looking along +X
    walker->viewFrom = camera;
    StaticBox("Wall", Vec3(3, 1, 0), Vec3(1, 2, 10), false);
    InputState& input = engine.AddSystem<InputState>();
    input.SetKey(Key::W, true);
    Steps(100);
    EXPECT_NEAR(mover->Position().x, 2.5f - 0.35f, 0.03f)
        << "walks along the view into the wall and stops at it";
    EXPECT_NEAR(mover->Position().z, 0.0f, 1e-3f);
    input.SetKey(Key::A, true);  // forward-left: along the wall towards -Z
    Steps(50);
    EXPECT_LT(mover->Position().z, -1.5f) << "slides along the wall";
    EXPECT_LT(mover->Position().x, 2.5f - 0.34f) << "never into it";
}

TEST_F(CharacterMoverTest, EntersAndLeavesTriggersLikeAnyBody) {
    StaticBox("Door", Vec3(0, 1, -3), Vec3(2, 2, 1), true);
    Walk({0, 1}, 2.0);
    Walk({0, 1}, 2.0);
    EXPECT_EQ(CountOf("Door.Enter(Player)"), 1);
    EXPECT_EQ(CountOf("Player.Enter(Door)"), 1);
    EXPECT_EQ(CountOf("Door.Exit(Player)"), 1);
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
    EXPECT_LT(glm::length(camera.Position() - Vec3(19, 4, 5)), 1e-4f) << "snapped on start: behind is +X now";
    const Vec3 look = glm::normalize(rig.LookPoint() - camera.Position());
    EXPECT_GT(glm::dot(camera.Forward(), look), 0.9999f);
    EXPECT_NEAR(camera.Right().y, 0.0f, 1e-5f) << "no roll";

    tractor.SetPosition(Vec3(0, 0, 5));
    engine.Tick(1.0 / 60.0);
    const float gap = glm::length(camera.Position() - rig.DesiredPosition());
    EXPECT_GT(gap, 1.0f) << "eases rather than jumps";
    for (int i = 0; i < 180; ++i) {
        engine.Tick(1.0 / 60.0);
    }
    EXPECT_LT(glm::length(camera.Position() - rig.DesiredPosition()), 0.01f);

    const Quat straightDown = CameraRig::LookRotation(Vec3(0, -1, 0));
    EXPECT_GT(glm::dot(straightDown * Vec3(0, 0, -1), Vec3(0, -1, 0)), 0.9999f)
        << "looking straight down works";
}

}  // namespace
}  // namespace furrow
