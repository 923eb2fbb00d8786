// Watching a replay: the speeds, the pause and restart of the bar, and an ending that is the run's.
#include "desktop/replay/replay_viewer.h"

#include <gtest/gtest.h>

#include "career/game_manager_script.h"
#include "platform/engine.h"
#include "platform/replay/input_tape.h"
#include "platform/scenes/scene_loader.h"
#include "play/content_digest.h"
#include "play/replay_watch.h"
#include "play/run_recorder.h"
#include "scenario/level_playbook.h"
#include "scenario/play_harness.h"

namespace furrow {
namespace {

// Zero-initialising the event leaves the modifier and repeat fields at 0, so it reads as a plain
// first press.
SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

TEST(ReplayViewer, PlaysAtTheChosenSpeedHoldsWhenPausedAndEndsAsTheRunEnded) {
    ReplayFile replay;
    {
        // The scope ends the recording game before the watching one is built; the replay is
        // assigned to the outer variable first, so it outlives the recorder it came from.
        PlayHarness recording;
        PlayLevel(recording, PlayMode::Career, 2);
        replay = *recording.GetEngine().System<RunRecorder>().LastRun();
    }
    PlayHarnessOptions options;
    options.adArguments.push_back("--ads=off");
    PlayHarness harness(options);
    ReplayViewer viewer(harness.GetEngine(), replay);
    viewer.Start();
    const InputTape& tape = harness.GetEngine().System<InputTape>();
    ASSERT_TRUE(tape.Playing());
    const Vec2 scale{1, 1};
    const Vec2 screen{1280, 720};
    // The window's frames at 60 Hz.
    const auto watch = [&viewer](double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 0.25 s gives 15 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            viewer.Advance(1.0 / 60);
        }
    };

    watch(1.0);
    const std::int64_t atOneSecond = tape.FramesPlayed();
    EXPECT_NEAR(static_cast<double>(atOneSecond), 60, 2);
    viewer.Handle(KeyDown(SDLK_SPACE), scale, screen);
    watch(1.0);
    EXPECT_EQ(tape.FramesPlayed(), atOneSecond) << "paused";
    viewer.Handle(KeyDown(SDLK_SPACE), scale, screen);
    viewer.Handle(KeyDown(SDLK_4), scale, screen);
    watch(0.25);
    // A quarter second is 15 window frames, and at four times the speed these play about 60 tape
    // frames, counted from where the pause held the tape.
    EXPECT_NEAR(static_cast<double>(tape.FramesPlayed() - atOneSecond), 60, 2) << "four times as fast";

    viewer.Handle(KeyDown(SDLK_r), scale, screen);
    // A step of zero time lets the restart show without playing any frame, so the count can be
    // exactly 0.
    viewer.Advance(0);
    EXPECT_EQ(tape.FramesPlayed(), 0) << "restarted";
    while (!tape.PlayedOut()) {
        watch(0.25);
        // A fault leaves the test here, with the fault's text in the failure message, instead of
        // letting the loop go on.
        ASSERT_EQ(tape.Fault(), "");
    }
    const RunRecorder& recorder = harness.GetEngine().System<RunRecorder>();
    ASSERT_TRUE(recorder.ReplayedOutcome().has_value());
    // An empty string means that the replayed outcome matches the recorded one; otherwise the text
    // names what differs.
    EXPECT_EQ(recorder.ReplayedOutcome()->DifferencesFrom(replay.outcome), "");
    // The level's own ending follows: its completion panel.
    for (int frame = 0; frame < 60 * 4 && !harness.IsActive("**/levelCompletePanel"); ++frame) {
        // Each round is 6 window frames, so the 240 rounds allow up to 24 seconds of viewer time
        // for the panel to appear.
        watch(0.1);
    }
    EXPECT_TRUE(harness.IsActive("**/levelCompletePanel"));
    EXPECT_EQ(viewer.Handle(KeyDown(SDLK_ESCAPE), scale, screen), ViewerRequest::Quit);
}

// A click is represented by the button's release alone, at a window position that the tests' scale
// of 1 leaves unchanged.
SDL_Event Click(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

TEST(ReplayViewer, AWatchFromTheCompletionPanelTakesTheInputOnlyWhileItsTapePlays) {
    PlayHarness harness;
    ASSERT_TRUE(PlayLevel(harness, PlayMode::Career, 2).completed);
    const char* panel = "**/levelCompletePanel";
    ASSERT_TRUE(harness.TickUntil([&] { return harness.IsActive(panel); }, 10));
    ASSERT_TRUE(harness.Press("**/levelCompletePanel/box/WatchReplayButton"));
    ReplayWatch& watch = harness.GetEngine().System<ReplayWatch>();
    ASSERT_TRUE(watch.Requested());
    // Built from the game's own watch request instead of a replay file, so here Esc skips to the
    // end, where the viewer of a file answers it with Quit.
    ReplayViewer viewer(harness.GetEngine(), watch);
    viewer.Start();
    const Vec2 scale{1, 1};
    const Vec2 screen{1280, 720};
    const InputTape& tape = harness.GetEngine().System<InputTape>();
    ASSERT_TRUE(tape.Playing());
    EXPECT_TRUE(viewer.TakesEvent(KeyDown(SDLK_w), scale, screen)) << "the level replays without the player";
    EXPECT_TRUE(viewer.TakesEvent(Click(640, 300), scale, screen));

    // Esc runs on to the end, paused or not; the panel that follows is the player's, the bar still
    // the viewer's.
    viewer.Handle(KeyDown(SDLK_SPACE), scale, screen);
    viewer.Handle(KeyDown(SDLK_ESCAPE), scale, screen);
    EXPECT_TRUE(watch.Skipping());
    // Stops as soon as the panel is up, or after 600 frames, 10 seconds of viewer time, so a skip
    // that never ends fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 10 && !harness.IsActive(panel); ++frame) {
        viewer.Advance(1.0 / 60);
    }
    EXPECT_TRUE(tape.PlayedOut());
    ASSERT_TRUE(harness.IsActive(panel));
    EXPECT_FALSE(viewer.Over());
    EXPECT_FALSE(viewer.TakesEvent(KeyDown(SDLK_RETURN), scale, screen));
    EXPECT_FALSE(viewer.TakesEvent(Click(640, 300), scale, screen));
    // The same kind of click is still taken here because y 710 lies in the viewer's bar, near the
    // bottom edge of the 720-high screen, while 300 lies over the game.
    EXPECT_TRUE(viewer.TakesEvent(Click(40, 710), scale, screen));

    ASSERT_TRUE(harness.Press("**/levelCompletePanel/box/NextButton"));
    EXPECT_TRUE(viewer.Over());
    EXPECT_FALSE(watch.Watching());
}

}  // namespace
}  // namespace furrow
