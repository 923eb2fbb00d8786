// The on-foot player walks from a stick or the keys, slides along walls and enters triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "physics_fixture.h"
#include "platform/input/input_state.h"
#include "platform/physics/capsule_collider.h"
#include "platform/vehicle/character_mover.h"

namespace furrow {
namespace {

using testing::PhysicsFixture;

// Walks a kinematic capsule player over flat ground and compares where it ends up with what its
// walk speed and the elapsed time predict. The constructor builds the player, hands it to the
// scene and runs one step so that it has started before a test moves it. Walk sets a stick value
// once and then runs fixed steps, through which that value stays in force. The key test goes
// through the input system instead, and the trigger test counts recorded events.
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
    // Rounds to the nearest step, since a quotient such as 49.999 would otherwise be cut to 49
    // steps and the distance would fall short.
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
        // The stick's length scales the speed up to a limit of 1: a length of 0.5 walks at half
        // speed, a length of 3 at full speed.
        const float expected = walker->walkSpeed * std::min(1.0f, glm::length(test.stick));
        const Vec3 moved = mover->Position() - start;
        EXPECT_NEAR(glm::dot(moved, test.direction), expected, 1e-3f)
            << "stick " << test.stick.x << "," << test.stick.y;
        // Together with the dot product above, this rules out sideways drift, which would make the
        // path longer than its part along the direction.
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
    // Centred at x = 3 and 1 thick, so the face the player meets is at x = 2.5. It runs from z =
    // -5 to 5, which leaves room to slide.
    StaticBox("Wall", Vec3(3, 1, 0), Vec3(1, 2, 10), false);
    InputState& input = engine.AddSystem<InputState>();
    input.SetKey(Key::W, true);
    Steps(100);
    EXPECT_NEAR(mover->Position().x, 2.5f - 0.35f, 0.03f)
        << "walks along the view into the wall and stops at it";
    EXPECT_NEAR(mover->Position().z, 0.0f, 1e-3f);
    // W stays down, so the player still pushes into the wall while A adds the part along it.
    input.SetKey(Key::A, true);  // forward-left: along the wall towards -Z
    Steps(50);
    EXPECT_LT(mover->Position().z, -1.5f) << "slides along the wall";
    EXPECT_LT(mover->Position().x, 2.5f - 0.34f) << "never into it";
}

TEST_F(CharacterMoverTest, EntersAndLeavesTriggersLikeAnyBody) {
    // The trigger reaches from z = -2.5 to -3.5, across the player's path, and the walk has to
    // carry it out of the far side for the exit to be counted.
    StaticBox("Door", Vec3(0, 1, -3), Vec3(2, 2, 1), true);
    Walk({0, 1}, 2.0);
    Walk({0, 1}, 2.0);
    EXPECT_EQ(CountOf("Door.Enter(Player)"), 1);
    EXPECT_EQ(CountOf("Player.Enter(Door)"), 1);
    EXPECT_EQ(CountOf("Door.Exit(Player)"), 1);
}

}  // namespace
}  // namespace furrow
