// The window's screen for a start scene that cannot load: its errors, and the way on to the home
// menu.
#include "desktop/app/start_failure_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "scenario/play_harness.h"

namespace furrow {
namespace {

// Each error holds the file, the place in it and the message, which the screen joins with colons.
const SceneErrors kErrors = {
    {"CareerMode.json", "line 3, column 5", "malformed JSON: syntax error while parsing object key"}};

// The text check stops after "malformed JSON", so the parser's further wording is free to change.
// The press is asserted with its reason, because the checks after it mean nothing if the button
// was not pressed.
TEST(StartFailureScreenTest, ShowsTheErrorsAndTheHomeMenuButtonOpensTheHomeMenu) {
    PlayHarness harness;
    StartFailureScreen::Show(harness.GetEngine(), "CareerMode", kErrors);
    harness.Tick(1);
    const std::string text = harness.Text("startFailure/background/message");
    EXPECT_NE(
        text.find("The scene CareerMode cannot load:\nCareerMode.json: line 3, column 5: malformed JSON"),
        std::string::npos)
        << text;
    const UiPressResult press = harness.Press("startFailure/background/HomeMenuButton");
    ASSERT_TRUE(press.pressed) << press.reason;
    // Two frames pass before the home panel is looked for and the failure screen must be gone.
    harness.Tick(2);
    EXPECT_TRUE(harness.IsActive("**/homePanel"));
    EXPECT_FALSE(harness.Find("startFailure").object) << "the home menu replaced the screen";
}

TEST(StartFailureScreenTest, AFailedHomeMenuOffersNoWayOnToItself) {
    PlayHarness harness;
    // Here the scene that failed is the home menu itself, so a button leading there would only run
    // into the same failure.
    StartFailureScreen::Show(harness.GetEngine(), "HomeScene", kErrors);
    harness.Tick(1);
    EXPECT_FALSE(harness.Find("startFailure/background/HomeMenuButton").object);
    EXPECT_NE(harness.Text("startFailure/background/message").find("The scene HomeScene cannot load"),
              std::string::npos);
}

}  // namespace
}  // namespace furrow
