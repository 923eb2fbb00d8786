// Trigger enter, stay and exit, contact enters, and colliders that leave the world mid-touch.
#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.h"

namespace furrow {
namespace {

using testing::Journal;
using testing::PhysicsFixture;

// Checks which touch callbacks arrive, on which object and in what order, as boxes meet, part or
// are taken out of the world. Tests move boxes, advance the world by fixed steps and then read the
// journal that all recorders share. Both sides of a touch write to it, as "Crop.Enter(Mover)" and
// "Mover.Enter(Crop)". Take is called between phases, so that later counts leave out what was
// heard before. The mover starts at x = -4, clear of the trigger, so the first slide to the middle
// gives a real enter.
class PhysicsTouchTest : public PhysicsFixture {
protected:
    // A kinematic 1 m box that the test moves by hand, and a 2 m trigger at the origin.
    PhysicsTouchTest()
        : mover(BodyBox("Mover", Vec3(-4, 0, 0), Vec3(1), true)),
          trigger(StaticBox("Crop", Vec3(0), Vec3(2), true)) {}

    // Moves the mover to x over `steps` fixed steps.
    void SlideTo(float x, int steps) {
        // Each position is worked out from the start and not added to the last one, so rounding
        // does not build up and the final step lands on x. Since y and z are set to 0, any offset
        // on those axes is lost.
        const float from = mover.Position().x;
        for (int i = 1; i <= steps; ++i) {
            mover.SetPosition(
                Vec3(from + (x - from) * static_cast<float>(i) / static_cast<float>(steps), 0, 0));
            Steps(1);
        }
    }

    SceneObject& mover;
    SceneObject& trigger;
};

TEST_F(PhysicsTouchTest, ABoxDrivenThroughATriggerEntersStaysAndExitsWithTheRightOther) {
    SlideTo(4, 40);
    Steps(3);
    Journal crop;
    Journal seen;
    for (const std::string& entry : Take()) {
        (entry.starts_with("Crop.") ? crop : seen).push_back(entry);
    }
    // Guards what follows: front and back need entries, and size() - 2 would wrap around for a
    // smaller unsigned size.
    ASSERT_GE(crop.size(), 3u);
    EXPECT_EQ(crop.front(), "Crop.Enter(Mover)");
    EXPECT_EQ(crop.back(), "Crop.Exit(Mover)");
    // Between the two ends just Stay may appear. About 15 steps fall inside the trigger and the
    // first of them gives Enter, which leaves the 14 expected below.
    for (std::size_t i = 1; i + 1 < crop.size(); ++i) {
        EXPECT_EQ(crop[i], "Crop.Stay(Mover)") << "at " << i;
    }
    // The 1 m box overlaps the 2 m trigger while its centre is within 1.5 m: 3 m at 0.2 m a step.
    EXPECT_NEAR(static_cast<double>(crop.size() - 2), 14.0, 2.0);
    Journal mirrored;
    for (const std::string& entry : crop) {
        // "Crop." is five characters long. In "Crop.Enter(Mover)" the bracket is at 10, so 10 - 5
        // = 5 characters give "Enter", and the mirrored entry becomes "Mover.Enter(Crop)".
        const std::string callback = entry.substr(5, entry.find('(') - 5);
        mirrored.push_back("Mover." + callback + "(Crop)");
    }
    EXPECT_EQ(seen, mirrored) << "the other side hears the same, with the trigger as the other";
}

TEST_F(PhysicsTouchTest, StayComesEveryStepWhileInsideAndNoEnterRepeats) {
    SlideTo(0, 10);
    Take();
    // The mover stands still here, so Stay depends on the overlap and not on movement.
    Steps(25);
    EXPECT_EQ(CountOf("Crop.Stay(Mover)"), 25);
    EXPECT_EQ(CountOf("Crop.Enter(Mover)"), 0);
    EXPECT_EQ(CountOf("Mover.Stay(Crop)"), 25);
}

// Ways to take the trigger out of play. The last one happens inside the callback, while touches
// are still being handed out.
enum class Removal { DisableCollider, DeactivateObject, DestroyObject, DisableFromItsOwnEnter };

struct RemovalCase {
    const char* name;
    Removal removal;
};

class PhysicsRemovalTest : public PhysicsTouchTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PhysicsRemovalTest, ATriggerTakenOutOfPlayInsideGivesNoExitAndNeverEntersAgain) {
    BoxCollider& box = *trigger.GetComponent<BoxCollider>();
    if (GetParam().removal == Removal::DisableFromItsOwnEnter) {
        // What a crop does when the tractor's work trigger reaches it.
        trigger.GetComponent<testing::TouchRecorder>()->react = [&](const std::string& callback, Collider&) {
            if (callback == "Enter") {
                box.SetEnabled(false);
            }
        };
    }
    SlideTo(0, 10);
    // Holds for the self-disabling case too, as the recorder writes its entry before it runs the
    // reaction.
    ASSERT_EQ(CountOf("Crop.Enter(Mover)"), 1);
    switch (GetParam().removal) {
        case Removal::DisableCollider:
            box.SetEnabled(false);
            break;
        case Removal::DeactivateObject:
            trigger.SetActive(false);
            break;
        case Removal::DestroyObject:
            engine.GetScene().Destroy(trigger);
            break;
        case Removal::DisableFromItsOwnEnter:
            break;
    }
    Steps(1);  // a destroyed object stays until the end of the frame
    Take();
    // Leaves the trigger's place, comes back into it and leaves on the other side, so a touch that
    // was still alive would show as an exit or a new enter.
    SlideTo(4, 20);
    SlideTo(0, 20);
    SlideTo(-4, 20);
    EXPECT_EQ(Take(), Journal{}) << "no exit, no stay, no enter once out of play";
    // The world must also forget the pair itself; a silent journal alone would not show that.
    EXPECT_EQ(World().TouchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Removals, PhysicsRemovalTest,
                         ::testing::Values(RemovalCase{"DisableCollider", Removal::DisableCollider},
                                           RemovalCase{"DeactivateObject", Removal::DeactivateObject},
                                           RemovalCase{"DestroyObject", Removal::DestroyObject},
                                           RemovalCase{"DisableFromItsOwnEnter",
                                                       Removal::DisableFromItsOwnEnter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTouchTest, AColliderEnabledAgainCountsAsNewAndEntersAgain) {
    SlideTo(0, 10);
    BoxCollider& box = *trigger.GetComponent<BoxCollider>();
    box.SetEnabled(false);
    Steps(2);
    Take();
    box.SetEnabled(true);
    // The first step gives Enter and the second Stay, hence one of each although the mover has not
    // moved.
    Steps(2);
    EXPECT_EQ(CountOf("Crop.Enter(Mover)"), 1);
    EXPECT_EQ(CountOf("Crop.Stay(Mover)"), 1);
}

TEST_F(PhysicsTouchTest, CallbacksMaySpawnDisableAndDestroyDuringDispatch) {
    // A second trigger in the same place: both hear the mover in the same step.
    SceneObject& second = StaticBox("Pumpkin", Vec3(0), Vec3(2), true);
    int spawned = 0;
    trigger.GetComponent<testing::TouchRecorder>()->react = [&](const std::string& callback, Collider&) {
        if (callback == "Enter") {
            second.GetComponent<BoxCollider>()->SetEnabled(false);  // before the second hears its enter
            StaticBox("Effect" + std::to_string(++spawned), Vec3(0), Vec3(1), true);
            // The object destroys itself from its own callback. This works because it stays alive
            // until the end of the frame.
            engine.GetScene().Destroy(trigger);
        }
    };
    // Steps of 0.4 m bring the mover to -1.2 in the seventh step, where it enters Crop. The
    // smaller effect reaches out to 1.0 from the centre, so it is first overlapped at -0.8, one
    // step later.
    SlideTo(0, 10);
    Steps(3);
    EXPECT_EQ(CountOf("Crop.Enter(Mover)"), 1);
    EXPECT_EQ(CountOf("Pumpkin.Enter(Mover)"), 0) << "disabled before its turn in the same dispatch";
    EXPECT_EQ(CountOf("Mover.Enter(Pumpkin)"), 0);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(CountOf("Effect1.Enter(Mover)"), 1) << "a spawned trigger joins from the next step";
    EXPECT_EQ(CountOf("Crop.Stay(Mover)"), 0) << "destroyed at the end of the frame of its enter";
}

TEST_F(PhysicsTouchTest, TwoSeparateTouchesOfAnObstacleGiveTwoContactEntersAndExitsAndARestingContactOne) {
    StaticBox("Wall", Vec3(0, 0, -4), Vec3(2), false);
    Ground();
    SceneObject& crate = BodyBox("Crate", Vec3(0, 3, 4), Vec3(1), false);
    // Three seconds at 0.02 s a step, time for the crate to fall and settle before its contacts
    // are counted.
    Steps(150);
    EXPECT_EQ(CountOf("Crate.Contact(Ground)"), 1) << "fell, bounced at most a little, and rests";

    trigger.SetActive(false);  // out of the way
    // Drops the crate's landing, so the zero counts at the end refer to the time it lay still.
    Take();
    for (int touch = 0; touch < 2; ++touch) {
        // The wall's face is at -4 + 1 = -3 and the mover's front at -2.6 - 0.5 = -3.1, an overlap
        // of 0.1 m.
        mover.SetPosition(Vec3(0, 0, -2.6f));  // into the wall's face
        Steps(3);
        mover.SetPosition(Vec3(0, 0, 0));
        Steps(3);
    }
    EXPECT_EQ(CountOf("Wall.Contact(Mover)"), 2);
    EXPECT_EQ(CountOf("Mover.Contact(Wall)"), 2);
    EXPECT_EQ(CountOf("Mover.Parted(Wall)"), 2) << "each touch ends when the mover backs off";
    EXPECT_EQ(CountOf("Wall.Parted(Mover)"), 2);
    EXPECT_EQ(CountOf("Crate.Contact(Ground)"), 0) << "still resting, no new contact";
    EXPECT_EQ(CountOf("Crate.Parted(Ground)"), 0);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTouchTest, CollidersOnChildrenOfABodyMoveWithItAndTheBodyObjectHearsToo) {
    // Parks the mover away from the cart's path along x.
    mover.SetPosition(Vec3(0, 0, 10));
    SceneObject& cart = BodyBox("Cart", Vec3(-6, 0, 0), Vec3(1), false, false);
    SceneObject& scoop = cart.CreateChild("Scoop");
    scoop.SetLocalPosition(Vec3(1, 0, 0));
    // The scoop has no body of its own and moves with the cart's. Both it and Crop are triggers,
    // and the test expects two triggers to report each other.
    AddBox(scoop, Vec3(0.5f), true);
    Record(scoop);
    cart.GetComponent<Rigidbody>()->SetVelocity(Vec3(5, 0, 0));
    // One second at 5 m/s takes the cart from -6 to about -1 and the scoop to about 0, so both are
    // inside the trigger. The second run of 50 steps carries the scoop out on the far side.
    Steps(50);
    EXPECT_NEAR(scoop.Position().x, cart.Position().x + 1, 1e-4);
    EXPECT_EQ(CountOf("Scoop.Enter(Crop)"), 1);
    EXPECT_EQ(CountOf("Cart.Enter(Crop)"), 2) << "once for its own box, once for its child's trigger";
    Steps(50);
    EXPECT_EQ(CountOf("Scoop.Exit(Crop)"), 1);
}

}  // namespace
}  // namespace furrow
