// Rigid bodies: gravity, constraints per axis, freezing everything at once.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace furrow {
namespace {

using testing::PhysicsFixture;

// Checks how a dynamic body reacts to being frozen, constrained, placed and pushed. The
// constructor builds one crate, lets it take a step, then gives it speed and spin, so each test
// starts with a body in flight. Tests change the body through its Rigidbody, advance the world
// with Steps and read the result from the crate's position and rotation. Since the crate is
// already moving, a test that wants it at rest has to clear both velocities itself.
class PhysicsRigidbodyTest : public PhysicsFixture {
protected:
    // A crate thrown sideways and spinning, high above the ground.
    PhysicsRigidbodyTest()
        : crate(BodyBox("Crate", Vec3(0, 20, 0), Vec3(1), false)), body(*crate.GetComponent<Rigidbody>()) {
        Steps(1);
        body.SetVelocity(Vec3(5, 0, 2));
        body.SetAngularVelocity(Vec3(0, 3, 1));
        Steps(10);
    }

    SceneObject& crate;
    Rigidbody& body;
};

TEST_F(PhysicsRigidbodyTest, FreezingAllStopsAMovingSpinningBodyAtOnce) {
    // Makes sure there is motion to stop. The sideways part alone is the root of 25 + 4, about 5.4
    // m/s.
    ASSERT_GT(glm::length(body.Velocity()), 4.0f);
    body.FreezeAll();
    EXPECT_EQ(body.Velocity(), Vec3(0));
    EXPECT_EQ(body.AngularVelocity(), Vec3(0));
    const Vec3 position = crate.Position();
    const Quat rotation = crate.Rotation();
    Steps(50);
    EXPECT_EQ(crate.Position(), position) << "not one more millimetre, gravity included";
    EXPECT_EQ(crate.Rotation(), rotation);
}

TEST_F(PhysicsRigidbodyTest, ConstraintsHoldOnlyTheirOwnAxes) {
    struct Case {
        RigidbodyConstraints frozen;
        Vec3 moves;  // 1 on axes that must still move
    };
    const Case cases[] = {
        {RigidbodyConstraints::FreezePositionY, Vec3(1, 0, 1)},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, Vec3(0, 1, 0)},
        {RigidbodyConstraints::FreezeRotation, Vec3(1, 1, 1)},
    };
    for (const Case& test : cases) {
        // The previous row left its axes frozen. They are freed, and speed, spin and place set
        // again, so that each row starts alike.
        body.SetConstraints(RigidbodyConstraints::None);
        body.SetVelocity(Vec3(5, 0, 2));
        body.SetAngularVelocity(Vec3(0, 3, 1));
        crate.SetPosition(Vec3(0, 20, 0));
        Steps(1);
        body.SetConstraints(test.frozen);
        // Taken after the constraints are set, so the free step before them does not count as
        // movement.
        const Vec3 start = crate.Position();
        const Quat rotation = crate.Rotation();
        Steps(10);
        const Vec3 moved = crate.Position() - start;
        for (int axis = 0; axis < 3; ++axis) {
            if (test.moves[axis] > 0) {
                // Ten steps of 0.02 s last 0.2 s. At 2 m/s, z covers about 0.4 m, well over the
                // limit.
                EXPECT_GT(std::abs(moved[axis]), 0.1f) << "axis " << axis << " of case " << int(test.frozen);
            } else {
                EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis << " of case " << int(test.frozen);
            }
        }
        if (test.frozen == RigidbodyConstraints::FreezeRotation) {
            EXPECT_EQ(crate.Rotation(), rotation);
        }
    }
}

TEST_F(PhysicsRigidbodyTest, ABodyPlacedByGameCodeGoesThereAndAKinematicBodyPushesDynamicOnes) {
    Ground();
    body.SetConstraints(RigidbodyConstraints::None);
    // Half the height of the 1 m crate, so its underside is level with the ground.
    crate.SetPosition(Vec3(0, 0.5f, 0));
    crate.SetRotation(Quat(1, 0, 0, 0));
    body.SetVelocity(Vec3(0));
    body.SetAngularVelocity(Vec3(0));
    Steps(50);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f) << "rests on the ground where it was put";
    // Its centre at half its height of 1.2 m stands it on the ground. Fifty moves of 0.06 m take
    // it 3 m, from -3 to 0, which puts its front face at 0.5, inside the place where the crate
    // rested.
    SceneObject& pusher = BodyBox("Pusher", Vec3(-3, 0.6f, 0), Vec3(1, 1.2f, 3), true);
    for (int i = 0; i < 50; ++i) {
        pusher.SetPosition(pusher.Position() + Vec3(0.06f, 0, 0));
        Steps(1);
    }
    EXPECT_GT(crate.Position().x, 0.4f) << "the kinematic box shoved the crate along";
    EXPECT_NEAR(pusher.Position().x, 0.0f, 1e-4f) << "and was not stopped by it";
}

}  // namespace
}  // namespace furrow
