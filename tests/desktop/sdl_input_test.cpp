/*
 * Feeds hand-built SDL events to an SdlInput and checks what arrives in the InputState behind it,
 * so no real keyboard, finger or controller is needed. Handle translates an event at once and
 * returns a WindowRequest for what the window itself has to do. Tilt is different: it moves in
 * Update, by the seconds passed in, while EndOfFrame closes the frame's presses and wheel notches.
 * gtest builds a new fixture for each test, but inside a test the events act on the same state, so
 * their order is part of what is checked.
 */
#include "desktop/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_rect.h"

namespace furrow {
namespace {

// Only the scancode is filled in and the key symbol stays zero, so a mapping that looked at the
// symbol, which depends on the keyboard layout, would fail these tests.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.scancode = code;
    return event;
}

// The position is in window units, before any pixel scale. The device id `which` stays 0, which
// marks a real mouse; a test of touch-made events has to overwrite it.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, so what a test
// expects depends on the screen size set in the fixture.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Sticks use the whole Sint16 range, -32768 to 32767, while SDL triggers run from 0 to 32767.
SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The size turns finger fractions into pixels: 0.1 across is 128 and 0.8 down is 576. The
    // pixel scale is left alone here, and tests that need one set it themselves.
    SdlInputTest() : input(engine.AddSystem<InputState>()), sdl(input) { sdl.SetScreenSize({1280, 720}); }

    // Members are built in this order: the engine must exist before it can hand out the
    // InputState, and `sdl` is built on that reference. In reverse, `sdl` goes first and the
    // engine last.
    Engine engine;
    InputState& input;
    SdlInput sdl;
};

TEST_F(SdlInputTest, KeysMapByPositionAndRepeatsAreNoNewPresses) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    const Case cases[] = {{SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_A, Key::A},
                          {SDL_SCANCODE_S, Key::S},          {SDL_SCANCODE_D, Key::D},
                          {SDL_SCANCODE_UP, Key::Up},        {SDL_SCANCODE_LEFT, Key::Left},
                          {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_ESCAPE, Key::Escape},
                          {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
                          {SDL_SCANCODE_TAB, Key::Tab},      {SDL_SCANCODE_LSHIFT, Key::Shift},
                          {SDL_SCANCODE_RSHIFT, Key::Shift}, {SDL_SCANCODE_Z, Key::Z},
                          {SDL_SCANCODE_0, Key::Num0},       {SDL_SCANCODE_1, Key::Num1},
                          {SDL_SCANCODE_9, Key::Num9},       {SDL_SCANCODE_F1, Key::F1},
                          {SDL_SCANCODE_F12, Key::F12},      {SDL_SCANCODE_RCTRL, Key::Ctrl},
                          {SDL_SCANCODE_LALT, Key::Alt},     {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
                          {SDL_SCANCODE_GRAVE, Key::Grave}};
    for (const Case& c : cases) {
        sdl.Handle(KeyEvent(SDL_KEYDOWN, c.code));
        EXPECT_TRUE(input.Pressed(c.key)) << SDL_GetScancodeName(c.code);
        EXPECT_TRUE(input.Held(c.key));
        // Ends the frame of the real press, so that a Pressed seen after the next event could only
        // come from the repeat.
        input.EndOfFrame();
        sdl.Handle(KeyEvent(SDL_KEYDOWN, c.code, 1));
        EXPECT_FALSE(input.Pressed(c.key)) << "auto-repeat";
        // The release also readies the next case: both Enter keys, like both Shift keys, share one
        // Key and must start from not held.
        sdl.Handle(KeyEvent(SDL_KEYUP, c.code));
        EXPECT_FALSE(input.Held(c.key));
    }
    // F11 is answered with a request to the window. Its repeat must give None, or holding the key
    // would switch fullscreen back and forth.
    EXPECT_EQ(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11)), WindowRequest::ToggleFullscreen);
    EXPECT_EQ(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, 1)), WindowRequest::None);
}

// Two physical keys feed one Key, so a release may clear it only when the other is up too. Here
// the left one goes up first and the right one keeps Shift held.
TEST_F(SdlInputTest, EitherShiftKeyHoldsShiftUntilBothAreUp) {
    sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
    sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    EXPECT_TRUE(input.Held(Key::Shift));
    sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RSHIFT));
    EXPECT_FALSE(input.Held(Key::Shift));
}

TEST_F(SdlInputTest, ControllerButtonsMap) {
    struct Case {
        SDL_GameControllerButton sdlButton;
        GamepadButton button;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
                          {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
                          {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
                          {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
                          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
                          {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
                          {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
                          {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight}};
    // No EndOfFrame is needed between cases, because each button occurs once in the table and an
    // earlier press can't answer for a later one.
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = static_cast<Uint8>(c.sdlButton);
        sdl.Handle(event);
        EXPECT_TRUE(input.Pressed(c.button)) << SDL_GameControllerGetStringForButton(c.sdlButton);
        EXPECT_TRUE(input.Held(c.button));
        event.type = SDL_CONTROLLERBUTTONUP;
        sdl.Handle(event);
        EXPECT_FALSE(input.Held(c.button));
    }
}

TEST_F(SdlInputTest, WindowEventsAskForQuitPauseAndResume) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(sdl.Handle(quit), WindowRequest::Quit);
    EXPECT_EQ(sdl.Handle(Window(SDL_WINDOWEVENT_MOVED)), WindowRequest::None);
}

TEST_F(SdlInputTest, TheWindowPausesOnceWhenItGoesToTheBackgroundAndResumesOnlyWhenFullyBack) {
    struct Step {
        Uint8 event;
        WindowRequest request;
    };
    // The steps run on one SdlInput and each builds on the last. A new one counts as in front, so
    // the first loss of focus already pauses. Resume needs the window both shown and focused:
    // after the first minimise, RESTORED alone gives None and the focus must follow, while
    // MAXIMIZED resumes at once because the focus was never lost.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, WindowRequest::Pause},     // another window took the focus
        {SDL_WINDOWEVENT_FOCUS_GAINED, WindowRequest::Resume},  //
        {SDL_WINDOWEVENT_MINIMIZED, WindowRequest::Pause},      // minimised: usually the focus goes too
        {SDL_WINDOWEVENT_FOCUS_LOST, WindowRequest::None},      //
        {SDL_WINDOWEVENT_RESTORED, WindowRequest::None},        // shown again, but not yet focused
        {SDL_WINDOWEVENT_FOCUS_GAINED, WindowRequest::Resume},  //
        {SDL_WINDOWEVENT_MINIMIZED, WindowRequest::Pause},      // minimised without losing the focus
        {SDL_WINDOWEVENT_MAXIMIZED, WindowRequest::Resume},     //
        {SDL_WINDOWEVENT_FOCUS_GAINED, WindowRequest::None},    // already in front
    };
    int index = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(sdl.Handle(Window(step.event)), step.request) << "step " << index;
        ++index;
    }
}

TEST_F(SdlInputTest, MouseIsTouchZeroInPixelsAndFingersAreHeldTogether) {
    // The scale applies to mouse positions only: (100, 50) becomes (200, 100), while the fingers
    // below come out in pixels from the screen size alone.
    sdl.SetPixelScale({2, 2});
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    ASSERT_NE(input.FindTouch(0), nullptr);
    EXPECT_EQ(input.FindTouch(0)->position, Vec2(200, 100));

    // A steering wheel and a pedal: two fingers down at once, normalised coordinates to pixels.
    sdl.Handle(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.8f));
    // Touch ids are the adapter's own, not SDL's finger ids: the mouse is 0, finger 77 becomes 1
    // and finger 91 becomes 2.
    sdl.Handle(Finger(SDL_FINGERDOWN, 91, 0.9f, 0.8f));
    EXPECT_EQ(input.Touches().size(), 3u);
    // The finger moves from 128 to 0.2 * 1280 = 256 pixels across and stays at 0.8 * 720 = 576
    // down, under the same touch id.
    sdl.Handle(Finger(SDL_FINGERMOTION, 77, 0.2f, 0.8f));
    const Touch* wheel = input.FindTouch(1);
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->position.x, 256, 0.01);
    EXPECT_NEAR(wheel->position.y, 576, 0.01);
    sdl.Handle(Finger(SDL_FINGERUP, 77, 0.2f, 0.8f));
    ASSERT_EQ(input.EndedTouches().size(), 1u);
    EXPECT_EQ(input.EndedTouches()[0].id, 1);
    EXPECT_NE(input.FindTouch(2), nullptr) << "the pedal is still held";

    // Touch 0 has to be free before the synthetic press, or the last check could not tell a new
    // touch from the old one. The touch is gone at once, without waiting for EndOfFrame.
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 50));
    EXPECT_EQ(input.FindTouch(0), nullptr);
    // Mouse events SDL makes up from touches are not a second finger.
    SDL_Event synthetic = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    sdl.Handle(synthetic);
    EXPECT_EQ(input.FindTouch(0), nullptr);
}

// Notches of a frame add up, at the pointer's last place in pixels; a flipped wheel (natural
// scrolling) turns the other way, and the next frame starts from none.
TEST_F(SdlInputTest, TheMouseWheelGivesNotchesWhereThePointerIsInPixels) {
    sdl.SetPixelScale({2, 2});
    auto wheel = [](float notches, int x, int y, Uint32 direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = notches;
        // The whole-number field is cut towards zero, so the -0.5 event carries 0 here. The sum of
        // -1.5 can therefore only come from preciseY; the whole numbers would give -1.
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        event.wheel.direction = direction;
        return event;
    };
    sdl.Handle(wheel(-1, 100, 50, SDL_MOUSEWHEEL_NORMAL));
    sdl.Handle(wheel(-0.5f, 110, 60, SDL_MOUSEWHEEL_NORMAL));
    EXPECT_FLOAT_EQ(input.WheelNotches(), -1.5f);
    EXPECT_EQ(input.WheelPosition(), Vec2(220, 120));
    input.EndOfFrame();
    EXPECT_EQ(input.WheelNotches(), 0);
    sdl.Handle(wheel(2, 10, 10, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_FLOAT_EQ(input.WheelNotches(), -2);
}

TEST_F(SdlInputTest, ClickReachesTheButtonUnderTheMouse) {
    SceneObject& canvas = engine.GetScene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& object = canvas.CreateChild("PauseButton");
    auto& rect = object.AddComponent<UiRect>();
    // Only the size is set, so the button keeps its default place, and the test expects the middle
    // of the 1280 x 720 screen to hit it.
    rect.size = {200, 100};
    object.AddComponent<Image>();
    int presses = 0;
    auto& button = object.AddComponent<Button>();
    button.onClick.AddListener(button, [&presses] { ++presses; });
    engine.AddSystem<UiInputSystem>(engine, input);

    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
    engine.Tick(1.0 / 60);
    // Press and release fall in different ticks and 5 by 2 pixels apart, and this must still count
    // as one click.
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 645, 362));
    engine.Tick(1.0 / 60);
    EXPECT_EQ(presses, 1);

    // Here both events arrive before a single tick, at a point outside the button, and the count
    // must stay as it was.
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 20));
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 20, 20));
    engine.Tick(1.0 / 60);
    EXPECT_EQ(presses, 1) << "a click beside the button";
}

TEST_F(SdlInputTest, StickHasADeadZoneAndForwardIsUpTriggersAreZeroToOne) {
    // 3000 of 32767 is about 0.09 of the way and must read as exactly 0, so that a stick resting
    // slightly off centre moves nothing.
    sdl.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
    EXPECT_EQ(input.Stick().x, 0) << "inside the dead zone";
    sdl.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_FLOAT_EQ(input.Stick().x, 1);
    // SDL counts up as negative, so the sign is turned. -32768 / 32767 would be slightly more than
    // 1, yet exactly full deflection is expected. The x axis is still fully pushed, so y is not
    // shortened to fit a circle.
    sdl.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    EXPECT_FLOAT_EQ(input.Stick().y, 1) << "pushed away from the player";
    sdl.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384));
    EXPECT_NEAR(input.RightTrigger(), 0.5f, 0.01f);
    EXPECT_EQ(input.LeftTrigger(), 0);
}

TEST_F(SdlInputTest, QAndETiltSmoothlyAndASensorTiltsWhenNoKeyIsHeld) {
    sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_E));
    // Tilt travels one unit per kTiltSeconds: half that time gives 0.5, and the full time after it
    // would reach 1.5 but stops at 1.
    sdl.Update(SdlInput::kTiltSeconds / 2);
    EXPECT_NEAR(input.Tilt(), 0.5f, 1e-4);
    sdl.Update(SdlInput::kTiltSeconds);
    EXPECT_FLOAT_EQ(input.Tilt(), 1);
    sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_E));
    sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q));
    // From 1 to -1 is two units, hence twice the time. E was released first, so Q alone sets the
    // direction.
    sdl.Update(SdlInput::kTiltSeconds * 2);
    EXPECT_FLOAT_EQ(input.Tilt(), -1);
    sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_Q));
    // With no key held the tilt returns to the middle at the same pace, one unit in kTiltSeconds.
    sdl.Update(SdlInput::kTiltSeconds);
    EXPECT_FLOAT_EQ(input.Tilt(), 0);

    SDL_Event sensor{};
    sensor.type = SDL_SENSORUPDATE;
    // A quarter of gravity along the sensor's second axis gives half a tilt with the same sign:
    // -0.25 becomes -0.5. Both keys are up by now, as the sensor counts only then, and one short
    // update is enough to show it.
    sensor.sensor.data[1] = -SDL_STANDARD_GRAVITY * 0.25f;
    sdl.Handle(sensor);
    sdl.Update(1.0 / 60);
    EXPECT_NEAR(input.Tilt(), -0.5f, 1e-4);
}

}  // namespace
}  // namespace furrow
