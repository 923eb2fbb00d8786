// The ghost of the player's best run: it shows where the Ghost setting says once a level was
// finished, it sits where that run's tractor was at every step, and a run played with it ends as
// the same run played without it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "parking/game_parking_controller.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/replay/input_tape.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "play/content_digest.h"
#include "play/ghost_tractor.h"
#include "play/run_recorder.h"
#include "progress/prefs_keys.h"
#include "scenario/level_playbook.h"
#include "scenario/replay_check.h"

namespace furrow {
namespace {

// Gives null both when the scene has no such object and when the object lacks the component.
GhostTractor* FindGhost(PlayHarness& harness) {
    SceneObject* object = harness.GetScene().Find("TractorGhost");
    return object != nullptr ? object->GetComponent<GhostTractor>() : nullptr;
}

// Throws if no run was recorded, since value() is called on an empty optional. The digest is
// worked out here from the assets the harness played on, and is 0 if there is none to be had.
ReplayFile LastRun(PlayHarness& harness) {
    ReplayFile run = harness.GetEngine().System<RunRecorder>().LastRun().value();
    run.contentDigest = ContentDigest::Of(harness.Loader().AssetsFolder(), run.scene).value_or(0);
    return run;
}

// Nothing of the ghost but what is drawn.
void ExpectOnlyDrawn(const SceneObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        EXPECT_TRUE(dynamic_cast<const MeshRenderer*>(&component) != nullptr ||
                    dynamic_cast<const GhostTractor*>(&component) != nullptr)
            << object.Path() << " has a " << typeid(component).name();
    }
    // Goes down the whole tree, so a stray component on a deep child fails too and is named by its
    // path.
    for (int i = 0; i < object.ChildCount(); ++i) {
        ExpectOnlyDrawn(object.Child(i));
    }
}

TEST(Ghost, ShowsInAFinishedLevelWhereTheSettingSays) {
    PlayHarnessOptions options;
    options.keepReplays = true;
    PlayHarness harness(options);
    // The level number is static and has to be set before the scene starts.
    LevelParkingManager::levelNumber = 2;
    harness.Start("ParkingMode");
    EXPECT_EQ(FindGhost(harness), nullptr) << "a ghost before the level was ever finished";
    // Both modes are finished once before the cases begin, so a missing ghost below comes from the
    // setting and not from a missing run.
    ASSERT_TRUE(PlayLevel(harness, PlayMode::Parking, 2).completed);
    ASSERT_TRUE(PlayLevel(harness, PlayMode::Career, 2).completed);

    struct Case {
        int setting;
        bool inParking;
        bool inCareer;
    };
    // The case -1 must come first: it leaves the setting unwritten, and once a later case has
    // written it, it stays written. Unset behaves like 1, with a ghost in parking only; 0 shows
    // none and 2 shows it in both modes.
    for (const Case& expected : {Case{-1, true, false}, Case{0, false, false}, Case{1, true, false},
                                 Case{2, true, true}}) {
        if (expected.setting >= 0) {
            harness.Prefs().SetInt(PrefsKeys::Ghost, expected.setting);
        }
        LevelParkingManager::levelNumber = 2;
        harness.Start("ParkingMode");
        EXPECT_EQ(FindGhost(harness) != nullptr, expected.inParking) << "Ghost " << expected.setting;
        LevelManager::levelNumber = 2;
        harness.Start("CareerMode");
        EXPECT_EQ(FindGhost(harness) != nullptr, expected.inCareer) << "Ghost " << expected.setting;
    }
}

TEST(Ghost, DrivesAlongAndARunPlayedWithItReplaysTheSameWithout) {
    PlayHarnessOptions options;
    options.keepReplays = true;
    PlayHarness harness(options);
    ASSERT_TRUE(PlayLevel(harness, PlayMode::Parking, 2).completed);
    // The second run has the first one's ghost beside it; its replay has none.
    const LevelRun second = PlayLevel(harness, PlayMode::Parking, 2);
    ASSERT_TRUE(second.completed) << second.problem;
    EXPECT_NE(FindGhost(harness), nullptr);
    const ReplayFile run = LastRun(harness);
    // A run without poses could give no ghost, so the recording must hold some.
    ASSERT_FALSE(run.poses.Empty());
    const ReplayVerdict verdict = ReplayCheck::Run(run);
    EXPECT_TRUE(verdict.reproduced) << verdict.message;
}

TEST(Ghost, OfTheRunBeingReplayedSitsOnItsTractorAndChangesNothing) {
    PlayHarness recording;
    ASSERT_TRUE(PlayLevel(recording, PlayMode::Parking, 2).completed);
    const ReplayFile run = LastRun(recording);

    PlayHarnessOptions options;
    options.adArguments.push_back("--ads=off");
    PlayHarness harness(options);
    RunRecorder& recorder = harness.GetEngine().System<RunRecorder>();
    InputTape& tape = harness.GetEngine().System<InputTape>();
    // The replay is prepared before the scene starts, and the next check confirms that the tape is
    // already playing once it has loaded.
    recorder.PrepareReplay(run);
    harness.Start(run.scene);
    ASSERT_TRUE(tape.Playing());
    // The ghost gets the poses of the very run being replayed, so it should cover the replayed
    // tractor.
    GhostTractor& ghost = GhostTractor::Spawn(harness.GetScene(), run.poses);
    int onSample = 0;
    int shown = 0;
    while (tape.PlayFrame()) {
        const SceneObject* tractor = GameParkingController::Instance->activeTractor.Get();
        // Frames outside the run, before its first step or without an active tractor have nothing
        // to compare.
        if (!recorder.InRun() || recorder.PlaySteps() == 0 || tractor == nullptr) {
            continue;
        }
        shown += ghost.Showing() ? 1 : 0;
        const float apart = glm::distance(ghost.Object().Position(), tractor->Position());
        // For unit quaternions the dot product is the cosine of half the angle between them. Its
        // sign is dropped below because q and -q are the same rotation; 0.99999 allows about half
        // a degree.
        const float turned = glm::dot(ghost.Object().Rotation(), tractor->Rotation());
        // Poses are stored once every kStepsPerSample steps. On such a step the ghost must match
        // closely, within 0.002; on the steps between, up to 0.05 is accepted.
        if (recorder.PlaySteps() % PoseTrack::kStepsPerSample == 0) {
            ++onSample;
            EXPECT_LT(apart, 0.002f) << "step " << recorder.PlaySteps();
            EXPECT_GT(std::abs(turned), 0.99999f) << "step " << recorder.PlaySteps();
        } else {
            EXPECT_LT(apart, 0.05f) << "step " << recorder.PlaySteps();
        }
    }
    // Guards against a loop that skipped its frames and so compared little or nothing.
    EXPECT_GT(onSample, 50);
    EXPECT_GT(shown, 50);
    ExpectOnlyDrawn(ghost.Object());
    ASSERT_TRUE(recorder.ReplayedOutcome().has_value());
    // The ghost was present throughout the replay, so an unchanged outcome shows that it did not
    // disturb the run.
    EXPECT_EQ(recorder.ReplayedOutcome()->DifferencesFrom(run.outcome), "");
    // Once the run is over the ghost is gone.
    harness.Tick();
    EXPECT_FALSE(ghost.Showing());
}

}  // namespace
}  // namespace furrow
